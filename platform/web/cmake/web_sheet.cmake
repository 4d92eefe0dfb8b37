# One sprite sheet for the page, as WebP: IN (the built PNG) to OUT. Pictures with outlines
# (LOSSY off) are cut to 256 colours with dithering and stored losslessly, which keeps every
# edge exactly where it was at a third of the PNG's size; the big painted backdrops (LOSSY
# on) are stored lossy at quality 90, where the eye sees no difference and the bytes are few.
# A picture that 256 colours cannot hold well is stored losslessly as it is.
if(LOSSY)
  execute_process(COMMAND ${CWEBP} -quiet -q 90 -m 6 -sharp_yuv -alpha_q 100 ${IN} -o ${OUT}.tmp
                  RESULT_VARIABLE _r)
else()
  set(_src ${IN})
  execute_process(COMMAND ${PNGQUANT} --quality 80-98 --speed 3 --force --output ${OUT}.q.png -- ${IN}
                  RESULT_VARIABLE _q ERROR_QUIET)
  if(_q EQUAL 0)
    set(_src ${OUT}.q.png)
  endif()
  execute_process(COMMAND ${CWEBP} -quiet -lossless -z 9 ${_src} -o ${OUT}.tmp RESULT_VARIABLE _r)
  file(REMOVE ${OUT}.q.png)
endif()
if(NOT _r EQUAL 0)
  message(FATAL_ERROR "cwebp could not write ${OUT} from ${IN}")
endif()
file(RENAME ${OUT}.tmp ${OUT})
