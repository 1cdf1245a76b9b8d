# Installs the build into a scratch prefix and checks that the program, its
# desktop entry and its icons land where a Linux desktop looks for them.
# Called with BUILD_DIR and PREFIX.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

foreach(path
        bin/sinuscribe
        share/applications/sinuscribe.desktop
        share/icons/hicolor/scalable/apps/sinuscribe.svg
        share/icons/hicolor/16x16/apps/sinuscribe.png
        share/icons/hicolor/32x32/apps/sinuscribe.png
        share/man/man1/sinuscribe.1.gz
        share/mime/packages/sinuscribe.xml
        share/thumbnailers/sinuscribe.thumbnailer
        share/bash-completion/completions/sinuscribe
        share/metainfo/org.example.sinuscribe.metainfo.xml)
    if(NOT EXISTS "${PREFIX}/${path}")
        message(FATAL_ERROR "not installed: ${path}")
    endif()
endforeach()

find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(DESKTOP_FILE_VALIDATE)
    execute_process(COMMAND "${DESKTOP_FILE_VALIDATE}" "${PREFIX}/share/applications/sinuscribe.desktop"
                    RESULT_VARIABLE result OUTPUT_VARIABLE complaints ERROR_VARIABLE complaints)
    if(NOT result EQUAL 0 OR NOT complaints STREQUAL "")
        message(FATAL_ERROR "the desktop entry is not valid: ${complaints}")
    endif()
endif()

execute_process(COMMAND "${PREFIX}/bin/sinuscribe" --version OUTPUT_VARIABLE version RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT version STREQUAL "sinuscribe 1.0.0.1\n")
    message(FATAL_ERROR "the installed program reports \"${version}\" (exit ${result})")
endif()

# The framework inside the program's tree installs only when its component is
# asked for by name: the program's install, and so its package, leaves it out.
file(GLOB_RECURSE frameworkFiles "${PREFIX}/*/libafx_*.a" "${PREFIX}/*/afxConfig.cmake")
if(EXISTS "${PREFIX}/include/afx" OR frameworkFiles)
    message(FATAL_ERROR "the program's install holds the framework: ${frameworkFiles}")
endif()
