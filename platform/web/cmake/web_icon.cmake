# One icon of the page: SVG to a SIZE x SIZE PNG at OUT, cut to 256 colours where that keeps it
# looking the same (a launcher's icon is fetched with the page; a quarter of the bytes matters).
execute_process(COMMAND ${RSVG_CONVERT} -w ${SIZE} -h ${SIZE} -o ${OUT} ${SVG} RESULT_VARIABLE _r)
if(NOT _r EQUAL 0)
  message(FATAL_ERROR "rsvg-convert could not write ${OUT} from ${SVG}")
endif()
execute_process(COMMAND ${PNGQUANT} --quality 80-98 --speed 3 --force --output ${OUT}.q.png -- ${OUT}
                RESULT_VARIABLE _q ERROR_QUIET)
if(_q EQUAL 0)
  file(RENAME ${OUT}.q.png ${OUT})
endif()
