#pragma once
// Replacing a file as a whole: the new content goes to a temporary file of the writer's own
// beside the file, is flushed to the disk and renamed over it, and the rename is flushed too.
// A kill or a crash at any moment leaves the old file or the new one. A file that is a link
// is replaced where the link points, and the link stays.

#include <functional>
#include <string>
#include <string_view>

namespace eggfall {

// The steps of one replacement, in order.
enum class WriteStep {
    create_temp,  // the temporary file is made (created exclusively, under a name of its own)
    write,        // the first half of the content goes in
    write_rest,   // the rest of it
    sync,         // the temporary file is flushed to the disk
    rename,       // it takes the file's place
    sync_folder,  // the folder's entry is flushed to the disk
};
inline constexpr WriteStep kWriteSteps[] = {WriteStep::create_temp, WriteStep::write,
                                            WriteStep::write_rest,  WriteStep::sync,
                                            WriteStep::rename,      WriteStep::sync_folder};
const char* step_name(WriteStep step);

// Called before each step with the path of the file being replaced (where its link points,
// for a link). Returning false stops the write right there and leaves everything as a kill
// at that moment would, temporary file and all: tests stop writes between any two steps.
using StepHook = std::function<bool(const std::string& file, WriteStep step)>;

// An error code as a log line reads best: "permission denied".
std::string error_reason(int err);

struct ReplaceResult {
    int error = 0;           // 0, or the errno of the step that failed
    std::string what;        // the failure in words when it is not an errno's ("is a device")
    std::string target;      // the file replaced: `path`, or where its link points
    bool stopped = false;    // the step hook stopped it
    std::string stopped_at;  // before which step
};

// Replaces the file at `path` with `content`. Only a regular file, or nothing, is replaced:
// never a folder, a device or a pipe, even through a link.
ReplaceResult replace_file(const std::string& path, std::string_view content, const StepHook* hook);

// Whether a file name is one of the temporary files replace_file makes, which a kill may
// leave behind.
bool is_temp_name(const std::string& file_name);

}  // namespace eggfall
