# Checks the manual page against the program it describes: it renders without
# a warning, has the sections a manual page is read for, and names exactly the
# options that `sinuscribe --help` lists. Called with PROGRAM, MANUAL and GROFF.
execute_process(COMMAND "${PROGRAM}" --help OUTPUT_VARIABLE help RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR help STREQUAL "")
    message(FATAL_ERROR "sinuscribe --help failed (exit ${result})")
endif()

execute_process(COMMAND "${GROFF}" -man -ww -z "${MANUAL}" ERROR_VARIABLE warnings RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "the manual page does not render cleanly: ${warnings}")
endif()
# Without hyphenation and on long lines, so no option is broken across lines.
execute_process(COMMAND "${GROFF}" -man -Tascii -P-cbou -rHY=0 -rLL=200n "${MANUAL}"
                OUTPUT_VARIABLE manual RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "groff failed on the manual page (exit ${result})")
endif()

foreach(section NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" ENVIRONMENT FILES EXAMPLES)
    if(NOT manual MATCHES "\n${section}\n")
        message(FATAL_ERROR "the manual page has no ${section} section")
    endif()
endforeach()
string(REGEX MATCH "\nOPTIONS\n.*\nEXIT STATUS\n" options_section "${manual}")

# The options a text names: -x and --word tokens, and -- on its own.
function(options_in text result)
    string(REGEX REPLACE "[^A-Za-z0-9-]+" ";" words "${text}")
    set(options "")
    foreach(word IN LISTS words)
        if(word MATCHES "^(-[A-Za-z]|--[A-Za-z][A-Za-z-]*|--)$")
            list(APPEND options "${word}")
        endif()
    endforeach()
    list(REMOVE_DUPLICATES options)
    list(SORT options)
    set(${result} "${options}" PARENT_SCOPE)
endfunction()

options_in("${help}" help_options)
options_in("${options_section}" manual_options)
if(NOT help_options STREQUAL manual_options)
    message(FATAL_ERROR "--help names ${help_options}; the manual page's OPTIONS name ${manual_options}")
endif()
message(STATUS "options in both: ${help_options}")
