# The README's example session script runs as it stands: the first ``` block after its heading
# "## Session scripts" is written out and run through tarnwick-sim.
file(READ ${SOURCE_DIR}/README.md readme)
string(FIND "${readme}" "## Session scripts" at)
if(at EQUAL -1)
  message(FATAL_ERROR "README.md has no section \"## Session scripts\"")
endif()
string(SUBSTRING "${readme}" ${at} -1 section)
string(REGEX MATCH "```\n([^`]*)```" block "${section}")
if(NOT block)
  message(FATAL_ERROR "the README's section \"## Session scripts\" has no example")
endif()
file(WRITE ${WORK_DIR}/readme_example.tws "${CMAKE_MATCH_1}")
execute_process(COMMAND ${SIM} --out ${WORK_DIR}/readme_example ${WORK_DIR}/readme_example.tws
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the README's example stopped (exit status ${status}):\n${out}${err}")
endif()
