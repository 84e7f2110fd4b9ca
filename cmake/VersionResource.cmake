# The Windows version information of a program (packaging/windows/version.rc.in), written to
# OUTPUT: the program's name without ".exe" and its Russian description.
function(leontief_version_resource output program description)
  set(LEONTIEF_PROGRAM ${program})
  set(LEONTIEF_FILE_DESCRIPTION ${description})
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/version.rc.in ${output} @ONLY)
endfunction()
