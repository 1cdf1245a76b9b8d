# Writes the bash completion OUTPUT from its source SOURCE: the options the
# program PROGRAM lists in its --help, Qt's options as TOOLKIT_OPTIONS prints
# them, and what each option's value completes to. An option of the program's
# whose value this script does not know stops the build, so that no option
# goes without its completion.
# cmake -DPROGRAM=... -DTOOLKIT_OPTIONS=... -DSOURCE=... -DOUTPUT=... -P BashCompletion.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} --help failed (${status}), so the completion has no options")
endif()
execute_process(COMMAND ${TOOLKIT_OPTIONS} OUTPUT_VARIABLE toolkit RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${TOOLKIT_OPTIONS} failed (${status}), so the completion has no Qt options")
endif()

# What the word after each of the program's options completes to. The sizes
# and scales are examples of the accepted forms, the default first; a printer
# is named by the print system, which completion does not ask.
set(value_of_--export "_filedir '@EXPORT_FORMS@'")
set(value_of_--size "COMPREPLY=($(compgen -W '640x480 800x600 1024x768 1280x720 1920x1080 2560x1440 3840x2160' -- \"$cur\"))")
set(value_of_--scale "COMPREPLY=($(compgen -W '1 1.25 1.5 1.75 2 2.5 3 4 0.5' -- \"$cur\"))")
set(value_of_--thumbnail "COMPREPLY=($(compgen -W '128 256 512 1024' -- \"$cur\"))")
set(value_of_--print-to ":")
# Qt's options, by the value they take.
set(toolkit_value_FILE "_filedir")
set(toolkit_value_ICON "_filedir")
set(toolkit_value_PATH "_filedir -d")

# The program's options are the lines of --help that begin with two blanks and
# a dash: "  -p, --print FILE", "  --size WxH"; a trailing FILE is the file the
# command works on, not the option's value. The export forms are the lines
# under --export's that begin with a dot.
set(options "")
set(cases "")
set(export_forms "")
set(in_export FALSE)
while(help MATCHES "^([^\n]*)\n(.*)$")
    set(line "${CMAKE_MATCH_1}")
    set(help "${CMAKE_MATCH_2}")
    if(line MATCHES "^  --  ")
        list(APPEND options "--")
        set(in_export FALSE)
        continue()
    endif()
    if(in_export AND line MATCHES "^      +\\.([a-z0-9]+)  ")
        list(APPEND export_forms "${CMAKE_MATCH_1}")
        continue()
    endif()
    if(NOT line MATCHES "^  (-[A-Za-z], )?(--[a-z][a-z-]*)( [A-Za-z]+)?( [A-Za-z]+)?  ")
        continue()
    endif()
    set(short "${CMAKE_MATCH_1}")
    set(long "${CMAKE_MATCH_2}")
    set(words "${CMAKE_MATCH_3}${CMAKE_MATCH_4}")
    set(spellings "${long}")
    if(short MATCHES "^(-[A-Za-z]), $")
        list(PREPEND spellings "${CMAKE_MATCH_1}")
    endif()
    string(REGEX REPLACE " FILE$" "" words "${words}")
    string(STRIP "${words}" value)
    list(APPEND options ${spellings})
    set(in_export FALSE)
    if(long STREQUAL "--export")
        set(in_export TRUE)
    endif()
    if(value STREQUAL "")
        continue()
    endif()
    if(NOT DEFINED value_of_${long})
        message(FATAL_ERROR "${long} takes ${value}, but the completion does not know what it completes to: "
                            "say so in ${CMAKE_CURRENT_LIST_FILE}")
    endif()
    string(REPLACE ";" " | " pattern "${spellings}")
    string(APPEND cases "        ${pattern})\n            ${value_of_${long}}\n            return\n            ;;\n")
endwhile()
if(NOT "--help" IN_LIST options OR export_forms STREQUAL "")
    message(FATAL_ERROR "${PROGRAM} --help lists no options or no export forms")
endif()
string(REPLACE ";" "|" export_pattern "@(${export_forms})")
string(REPLACE "@EXPORT_FORMS@" "${export_pattern}" cases "${cases}")

# Qt's options, each also with two dashes; one that takes a value completes
# it as its kind says, or not at all.
set(toolkit_cases "")
while(toolkit MATCHES "^([^\n]*)\n(.*)$")
    set(line "${CMAKE_MATCH_1}")
    set(toolkit "${CMAKE_MATCH_2}")
    if(NOT line MATCHES "^(-[a-z]+)( ([A-Z]+))?$")
        message(FATAL_ERROR "${TOOLKIT_OPTIONS} printed \"${line}\", not an option and its value")
    endif()
    set(name "${CMAKE_MATCH_1}")
    set(value "${CMAKE_MATCH_3}")
    list(APPEND options "${name}")
    if(value STREQUAL "")
        continue()
    endif()
    set(completion ":")
    if(DEFINED toolkit_value_${value})
        set(completion "${toolkit_value_${value}}")
    endif()
    string(APPEND toolkit_cases "        ${name} | -${name})\n            ${completion}\n            return\n            ;;\n")
endwhile()

string(REPLACE ";" " " SINUSCRIBE_COMPLETION_OPTIONS "${options}")
string(REGEX REPLACE "\n$" "" SINUSCRIBE_COMPLETION_VALUES "${cases}${toolkit_cases}")
configure_file(${SOURCE} ${OUTPUT} @ONLY)
