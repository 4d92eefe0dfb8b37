#include "core/game_state.hpp"

namespace eggfall {

void visit_fields(GameState& gs, FieldVisitor& v) {
    v.field("VIEW_WIDTH", gs.VIEW_WIDTH);
    v.field("VIEW_HEIGHT", gs.VIEW_HEIGHT);
    v.field("levelpro", gs.levelpro);
    v.field("coins", gs.coins);
    v.field("life", gs.life);
    v.field("nomusic", gs.nomusic);
    v.field("nosound", gs.nosound);
    v.field("donereview", gs.donereview);
    v.field("startlevel", gs.startlevel);
    v.field("endlevel", gs.endlevel);
    v.field("unblock", gs.unblock);
    v.field("eggs", gs.eggs);
    v.field("brokeneggs", gs.brokeneggs);
    v.field("stop", gs.stop);
    v.field("finish", gs.finish);
    v.field("wave", gs.wave);
    v.field("spacebetweeneggs", gs.spacebetweeneggs);
    v.field("special_lineid", gs.special_lineid);
    v.field("frozenid", gs.frozenid);
    v.field("blinkid", gs.blinkid);
    v.field("differentspeed", gs.differentspeed);
    v.field("speed0", gs.speed0);
    v.field("speed1", gs.speed1);
    v.field("speed2", gs.speed2);
    v.field("speed3", gs.speed3);
    v.field("extra", gs.extra);
    v.field("bigbasket", gs.bigbasket);
    v.field("nomovebasket", gs.nomovebasket);
    v.field("todropeggs", gs.todropeggs);
    v.field("reward", gs.reward);
    v.field("startitems", gs.startitems);
    v.field("time", gs.time);
    v.field("speedalleggs", gs.speedalleggs);
    v.field("generatoron_id", gs.generatoron_id);
    v.field("basketid", gs.basketid);
    v.field("move_by_tap", gs.move_by_tap);
    v.field("moveto", gs.moveto);
    v.field("movetoid", gs.movetoid);
    v.field("target_x", gs.target_x);
    v.field("target_y", gs.target_y);
}

}  // namespace eggfall
