# Runs a session script on a screen of another dpi and compares the documents it saves with those
# its run at 96 dpi saved: a drawing, its picture sent to Word and its data are the same on every
# screen. Takes SIM, OPTIONS (a list), DPI, SCRIPT, OUT, AT96 and COMPARE (scripts/compare-documents).
execute_process(COMMAND ${SIM} ${OPTIONS} --dpi ${DPI} --out ${OUT} ${SCRIPT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "tarnwick-sim at ${DPI} dpi: exit status ${rc}")
endif()
file(GLOB documents ${AT96}/*.rtf ${AT96}/*.html)
foreach(document ${documents})
  get_filename_component(name ${document} NAME)
  execute_process(COMMAND python3 ${COMPARE} ${document} ${OUT}/${name} RESULT_VARIABLE rc OUTPUT_VARIABLE said
                  ERROR_VARIABLE said)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name} saved at ${DPI} dpi differs from the one saved at 96 dpi: ${said}")
  endif()
endforeach()
