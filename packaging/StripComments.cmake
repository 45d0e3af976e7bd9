# SPDX-FileCopyrightText: 2026 Equipo Hidrostática
# SPDX-License-Identifier: GPL-3.0-or-later

# Run by CPack on the staging tree before it builds the package: removes the compiler's version
# notes (.comment) from every ELF file, as Debian's own packaging does. CPack's stripping keeps
# them.
find_program(HIDRO_OBJCOPY NAMES objcopy REQUIRED)
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(path IN LISTS staged)
    if(IS_SYMLINK "${path}")
        continue()
    endif()
    file(READ "${path}" magic LIMIT 4 HEX)
    if(magic STREQUAL "7f454c46")
        execute_process(COMMAND ${HIDRO_OBJCOPY} --remove-section=.comment "${path}"
                        RESULT_VARIABLE status)
        if(NOT status EQUAL 0)
            message(FATAL_ERROR "objcopy could not remove .comment from ${path}")
        endif()
    endif()
endforeach()
