# Makes the manual page from the program's own help: help2man reads `PROGRAM --help` and
# `--version`; each command's help becomes a section under COMMANDS, so the page lists every
# option the program has. The page is written compressed, as Debian ships manual pages.
#   cmake -DPROGRAM=... -DHELP2MAN=... -DINCLUDE=manual.h2m -DWORK=dir -DOUTPUT=page.6.gz
#         -DEPOCH=seconds -P ManualPage.cmake
foreach(var PROGRAM HELP2MAN INCLUDE WORK OUTPUT EPOCH)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "ManualPage.cmake needs -D${var}=...")
  endif()
endforeach()

function(help_of out)
  execute_process(COMMAND ${PROGRAM} ${ARGN} --help OUTPUT_VARIABLE text RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} ${ARGN} --help failed (${rc})")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The commands are the indented names under "Subcommands:" of the top-level help.
help_of(top)
string(REGEX REPLACE ".*\nSubcommands:\n" "" listing "${top}")
string(REGEX MATCHALL "(^|\n)  [a-z]+" names "${listing}")
set(sections "[COMMANDS]\n")
foreach(name ${names})
  string(STRIP "${name}" name)
  help_of(text ${name})
  # Verbatim text for roff: a backslash is \e, and a line may not open with a control character.
  string(REPLACE "\\" "\\e" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  string(APPEND sections ".SS \"nightsiege ${name}\"\n.nf\n${text}.fi\n")
endforeach()
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/commands.h2m "${sections}")

# The page carries the release's date, not the build's, so every build of a release makes the same page.
set(ENV{SOURCE_DATE_EPOCH} ${EPOCH})
execute_process(COMMAND ${HELP2MAN} --no-info --section=6 "--source=Night Siege"
                        --include=${INCLUDE} --include=${WORK}/commands.h2m --output=${WORK}/nightsiege.6 ${PROGRAM}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "help2man could not make the manual page (${rc})")
endif()
execute_process(COMMAND gzip -9 -n -c ${WORK}/nightsiege.6 OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "gzip could not compress the manual page (${rc})")
endif()
