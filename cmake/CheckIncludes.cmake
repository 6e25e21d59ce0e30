# Fails when a source of one folder includes a header of a folder it may not depend on.
# Run by the build (see nightsiege_folder_library in the top CMakeLists.txt) whenever a source
# of the folder changes, so a new circle between the game's folders stops the build at once.
#
# A folder may be nested ("app/report"); so may an allowed one, which then admits only headers
# under it: "app/report" lets a source include app/report/RunReport.h, not app/commands/*. An
# allowed entry may also be one header ("platform/core/Time.h").
#
#   cmake -DFOLDER=zombies -DALLOWED=zombies,waves,...  -DSOURCE_DIR=<src> -DSTAMP=<file> -P CheckIncludes.cmake
string(REPLACE "," ";" ALLOWED "${ALLOWED}")
file(GLOB_RECURSE files ${SOURCE_DIR}/${FOLDER}/*.h ${SOURCE_DIR}/${FOLDER}/*.cpp)
set(faults "")
foreach(path ${files})
  file(STRINGS ${path} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" included "${line}")
    # An allowed entry is a folder under src/ ("economy", "app/report"), whose headers all may
    # be included, or one header ("platform/core/Time.h").
    set(allowed_here FALSE)
    foreach(folder ${ALLOWED})
      string(FIND "${included}" "${folder}/" at)
      if(at EQUAL 0 OR included STREQUAL folder)
        set(allowed_here TRUE)
        break()
      endif()
    endforeach()
    if(NOT allowed_here)
      file(RELATIVE_PATH shown ${SOURCE_DIR} ${path})
      string(STRIP "${line}" line)
      string(APPEND faults "  src/${shown}: ${line}\n")
    endif()
  endforeach()
endforeach()
if(faults)
  string(REPLACE ";" " " allowed_shown "${ALLOWED}")
  message(FATAL_ERROR
    "src/${FOLDER} may include only: ${allowed_shown}\n${faults}"
    "A folder that needs something of a folder above it gets it through a small base class in "
    "its own folder or in src/common (as RegisteredZombie does for zombies); a folder that needs "
    "a new folder below it declares it in the top CMakeLists.txt, which refuses a circle.")
endif()
file(WRITE ${STAMP} "")
