# The build without the Qt window: the tool with its texts as a ZIP (on Windows,
# corvane-editor-VERSION-win64.zip, the Win32 editor Corvane.exe with the tool beside it),
# and the helpers the Windows tests run the programs with.

# The README: elsewhere the README's section on the tool; on Windows a text of its own,
# written for a Windows user, with the line ends Notepad expects.
set(corvane_windows_readme ${PROJECT_SOURCE_DIR}/packaging/windows/README.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/tool/patch-format.md
             ${corvane_windows_readme})
file(READ ${PROJECT_SOURCE_DIR}/README.md corvane_readme)
# One section of the README, from its heading to the next one.
function(corvane_readme_section heading result)
    string(FIND "${corvane_readme}" "\n## ${heading}\n" start)
    if(start LESS 0)
        message(FATAL_ERROR "README.md has no section '${heading}'")
    endif()
    math(EXPR start "${start} + 1")
    string(SUBSTRING "${corvane_readme}" ${start} -1 section)
    string(FIND "${section}" "\n## " end)
    string(SUBSTRING "${section}" 0 ${end} section)
    set(${result} "${section}" PARENT_SCOPE)
endfunction()
if(WIN32)
    file(READ ${corvane_windows_readme} corvane_section)
else()
    corvane_readme_section("Command-line tool" corvane_section)
endif()
file(READ ${PROJECT_SOURCE_DIR}/tool/patch-format.md corvane_patch_format)
if(WIN32)
    set(corvane_text_suffix .txt)
    set(corvane_text_destination .)
    string(REPLACE "\n" "\r\n" corvane_section "${corvane_section}")
    string(REPLACE "\n" "\r\n" corvane_patch_format "${corvane_patch_format}")
else()
    set(corvane_text_suffix .md)
    set(corvane_text_destination ${CMAKE_INSTALL_DOCDIR})
endif()
file(WRITE ${CMAKE_BINARY_DIR}/README${corvane_text_suffix} "${corvane_section}")
file(WRITE ${CMAKE_BINARY_DIR}/PATCH-FORMAT${corvane_text_suffix} "${corvane_patch_format}")
install(FILES ${CMAKE_BINARY_DIR}/README${corvane_text_suffix}
              ${CMAKE_BINARY_DIR}/PATCH-FORMAT${corvane_text_suffix}
        DESTINATION ${corvane_text_destination})

if(WIN32)
    add_subdirectory(win32)
    add_executable(winrunner ${PROJECT_SOURCE_DIR}/tests/windows/winrunner.cpp)
    target_link_libraries(winrunner PRIVATE data)
    target_compile_options(winrunner PRIVATE ${CORVANE_WARNINGS})
    target_link_options(winrunner PRIVATE -municode)
    # What the window tests read of the running editor, through Win32 and oleacc.
    add_executable(winprobe ${PROJECT_SOURCE_DIR}/tests/windows/winprobe.cpp)
    target_link_libraries(winprobe PRIVATE data oleacc ole32 oleaut32 uuid)
    target_compile_options(winprobe PRIVATE ${CORVANE_WARNINGS})
    target_compile_definitions(winprobe PRIVATE UNICODE _UNICODE)
    target_link_options(winprobe PRIVATE -municode)
    # The benchmark of the Windows window's first frame (bench/win32/run.sh).
    add_executable(onelabel WIN32 ${PROJECT_SOURCE_DIR}/bench/win32/onelabel.cpp)
    add_executable(plainwindow WIN32 ${PROJECT_SOURCE_DIR}/bench/win32/plainwindow.cpp
                               ${PROJECT_SOURCE_DIR}/bench/win32/plainwindow.rc)
    target_link_libraries(plainwindow PRIVATE ui comctl32 shell32)
    set_source_files_properties(${PROJECT_SOURCE_DIR}/bench/win32/plainwindow.rc PROPERTIES
        OBJECT_DEPENDS ${PROJECT_SOURCE_DIR}/bench/win32/plainwindow.manifest)
    add_executable(firstframe ${PROJECT_SOURCE_DIR}/bench/win32/firstframe.cpp)
    foreach(program onelabel plainwindow firstframe)
        target_compile_options(${program} PRIVATE ${CORVANE_WARNINGS})
        target_compile_definitions(${program} PRIVATE UNICODE _UNICODE)
        target_link_options(${program} PRIVATE -municode)
    endforeach()
endif()

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_VENDOR "Corvane Editor developers")
if(WIN32)
    set(CPACK_PACKAGE_NAME corvane-editor)
    set(CPACK_PACKAGE_FILE_NAME corvane-editor-${PROJECT_VERSION}-win64)
else()
    set(CPACK_PACKAGE_NAME corvane-tables)
endif()
set(CPACK_STRIP_FILES ON)
include(CPack)
