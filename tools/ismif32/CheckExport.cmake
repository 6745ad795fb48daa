# Fails the build unless the library exports "InstallStatusMIF" undecorated
# and, in the 32-bit build, that export is the stdcall function taking eight
# 32-bit arguments (_InstallStatusMIF@32: the callee removes 32 bytes).
execute_process(COMMAND ${OBJDUMP} -p ${LIBRARY} OUTPUT_VARIABLE headers RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot read the export table of ${LIBRARY}")
endif()
if(NOT headers MATCHES "\\] InstallStatusMIF\r?\n")
  message(FATAL_ERROR "${LIBRARY} does not export InstallStatusMIF undecorated")
endif()
if(PROCESSOR STREQUAL "i686")
  execute_process(COMMAND ${OBJDUMP} -t ${LIBRARY} OUTPUT_VARIABLE symbols)
  if(NOT symbols MATCHES " _InstallStatusMIF@32\r?\n")
    message(FATAL_ERROR "InstallStatusMIF of ${LIBRARY} is not stdcall with eight arguments")
  endif()
endif()
