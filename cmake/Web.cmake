# The browser build (emcmake cmake): the same targets the native build finds on the machine,
# made from the libraries web/deps.sh built with emcc under NIGHTSIEGE_WEB_DEPS, and the few
# engine and front-end sources whose twins under a web/ folder take their place.
set(NIGHTSIEGE_WEB_DEPS "${CMAKE_BINARY_DIR}/deps/prefix" CACHE PATH "Libraries built by web/deps.sh")
set(deps ${NIGHTSIEGE_WEB_DEPS})

# Threads: the engine's network and advertising workers; -pthread everywhere, since shared
# memory must be in every object the module links.
# Its clang takes the coroutines of libc++ 13 only from std::experimental, with a warning that
# says so; symmetric transfer between routines needs wasm tail calls.
# Exceptions are thrown but never caught (emscripten's default): catching them would unwind the
# stack the page's main loop keeps alive (web/MainLoop.cpp), so one that is thrown stops the
# game with the page's message.
add_compile_options(-pthread -mtail-call -Wno-deprecated-experimental-coroutine
  -include ${CMAKE_SOURCE_DIR}/web/compat/WebCompat.h)
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/web/compat)
add_link_options(-pthread -mtail-call)
set(THREADS_PREFER_PTHREAD_FLAG ON)
find_package(Threads REQUIRED)

function(nightsiege_web_target name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "INCLUDES;LIBS;OPTIONS")
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  list(TRANSFORM ARG_LIBS PREPEND ${deps}/lib/)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${ARG_LIBS}" INTERFACE_COMPILE_OPTIONS "${ARG_OPTIONS}")
endfunction()

nightsiege_web_target(nlohmann_json::nlohmann_json INCLUDES ${deps}/include)
nightsiege_web_target(CLI11::CLI11 INCLUDES ${deps}/include)
nightsiege_web_target(PkgConfig::TOMLPP INCLUDES ${deps}/include)
nightsiege_web_target(SQLite::SQLite3 INCLUDES ${deps}/include LIBS libsqlite3.a)
nightsiege_web_target(PkgConfig::BULLET INCLUDES ${deps}/include/bullet
  LIBS libBulletDynamics.a libBulletCollision.a libLinearMath.a)
nightsiege_web_target(PkgConfig::SDL2 INCLUDES ${deps}/include/SDL2 LIBS libSDL2.a)
nightsiege_web_target(PkgConfig::IMGUI INCLUDES ${deps}/include/imgui ${deps}/include/stb LIBS libimgui.a)
nightsiege_web_target(OpenGL::GL)
execute_process(COMMAND dpkg-query -W -f=\${source:Version} librecast-dev OUTPUT_VARIABLE recast_source)
add_compile_definitions(NIGHTSIEGE_RECAST_SOURCE="${recast_source}")
set(RECAST_INCLUDE_DIR ${deps}/include/recastnavigation)
set(RECAST_LIB ${deps}/lib/libRecast.a)
set(DETOUR_LIB ${deps}/lib/libDetour.a)
set(DETOUR_CROWD_LIB ${deps}/lib/libDetourCrowd.a)
set(GLM_INCLUDE_DIR ${deps}/include)
# No libcurl, Cairo or FreeType in the page: the web twins use the browser's fetch and skip charts.
nightsiege_web_target(CURL::libcurl)
nightsiege_web_target(PkgConfig::CAIRO)

# Sources under a web/ folder replace their namesakes one folder up.
function(nightsiege_web_sources out)
  set(result)
  foreach(source ${ARGN})
    get_filename_component(dir ${source} DIRECTORY)
    get_filename_component(file ${source} NAME)
    if(NOT dir MATCHES "/web$" AND EXISTS ${dir}/web/${file})
      continue()
    endif()
    list(APPEND result ${source})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# The module the page loads: build-web/site/nightsiege.{js,wasm,data}. The page itself, its
# manifest, icons and service worker are copied from web/site.
function(nightsiege_web_page target)
  set(site ${CMAKE_BINARY_DIR}/site)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${site} SUFFIX ".js")
  set(font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
  target_link_options(${target} PRIVATE
    -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3=1
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=256MB -sTOTAL_STACK=1MB -sPTHREAD_POOL_SIZE=6
    -sFETCH=1 -sEXIT_RUNTIME=0 -sINVOKE_RUN=0 -sMODULARIZE=0 -lidbfs.js
    "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','ENV','callMain']"
    # SDL's emscripten audio and event code call these from its inline JavaScript (a file,
    # since their names start with a dollar sign).
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-funcs.json
    --preload-file ${font}@${font})
  # Copied on every build, not only when the module links: a change to the page alone must
  # reach the site too.
  add_custom_target(${target}_page COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/web/site ${site} VERBATIM)
  add_dependencies(${target} ${target}_page)
endfunction()
