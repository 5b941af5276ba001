# What a Windows person downloads: the program with everything it needs beside
# it (Qt's DLLs, the windows platform plugin, the MinGW runtime), as a portable
# zip and as an installer made with NSIS:
#   cpack -G ZIP   ->  vostrimel-<version>-win64.zip
#   cpack -G NSIS  ->  vostrimel-<version>-win64-setup.exe

# Qt's DLLs and the windows platform plugin, as Qt's CMake package names them;
# beside them the MinGW runtime that they and the program load (libstdc++,
# libgcc, winpthread), found by CMake in the compiler's folders. Built here,
# CMake cannot tell Windows' own DLLs from others, and it looks for the
# lower-cased names that PE files use; the runtime's names are lower case.
set(vostrimel_dll_dirs "")
if(CMAKE_CROSSCOMPILING)
    foreach(dll IN ITEMS libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                        OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
        get_filename_component(dir "${path}" DIRECTORY)
        list(APPEND vostrimel_dll_dirs "${dir}")
    endforeach()
    find_program(VOSTRIMEL_OBJDUMP NAMES x86_64-w64-mingw32-objdump REQUIRED)
    set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM "windows+pe")
    set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL "objdump")
    set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND "${VOSTRIMEL_OBJDUMP}")
endif()

install(TARGETS vostrimel RUNTIME_DEPENDENCY_SET vostrimel_dlls
        RUNTIME DESTINATION . COMPONENT Runtime)
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::Core Qt6::Gui Qt6::Widgets
        RUNTIME_DEPENDENCY_SET vostrimel_dlls RUNTIME DESTINATION . COMPONENT Runtime)
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsIntegrationPlugin
        RUNTIME_DEPENDENCY_SET vostrimel_dlls
        LIBRARY DESTINATION platforms COMPONENT Runtime)
# Windows' own look: the style the window's style builds on there.
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsVistaStylePlugin
        RUNTIME_DEPENDENCY_SET vostrimel_dlls
        LIBRARY DESTINATION styles COMPONENT Runtime)
install(RUNTIME_DEPENDENCY_SET vostrimel_dlls DESTINATION . COMPONENT Runtime
        PRE_INCLUDE_REGEXES "^libstdc\\+\\+" "^libgcc" "^libwinpthread"
        PRE_EXCLUDE_REGEXES ".*"
        DIRECTORIES ${vostrimel_dll_dirs})
# Debug information stays at home.
install(CODE "
    file(GLOB dlls \"\${CMAKE_INSTALL_PREFIX}/*.dll\" \"\${CMAKE_INSTALL_PREFIX}/platforms/*.dll\"
         \"\${CMAKE_INSTALL_PREFIX}/styles/*.dll\")
    foreach(dll IN LISTS dlls)
        execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \"\${dll}\")
    endforeach()" COMPONENT Runtime)

# Signed when packing is given a certificate (packaging/windows/sign.cmake),
# after stripping: the programs here, the uninstaller as makensis makes it
# (windows-cpack-generators.cmake), the installer once CPack has made it.
# Then, of the files as they are now, SHA256SUMS and the winget manifest.
install(CODE "
    include(\"${CMAKE_CURRENT_LIST_DIR}/windows/sign.cmake\")
    vostrimel_sign(\"\${CMAKE_INSTALL_PREFIX}/vostrimel.exe\")
    vostrimel_sign(\"\${CMAKE_INSTALL_PREFIX}/vostrimel-attacks.exe\")" COMPONENT Runtime)
set(CPACK_VOSTRIMEL_CMAKE_COMMAND "${CMAKE_COMMAND}")
set(CPACK_VOSTRIMEL_SIGN_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/windows/sign.cmake")
set(CPACK_VOSTRIMEL_WINGET_DIR "${CMAKE_CURRENT_LIST_DIR}/windows/winget")
set(CPACK_POST_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/windows/sign.cmake"
    "${CMAKE_CURRENT_LIST_DIR}/windows/checksums.cmake" "${CMAKE_CURRENT_LIST_DIR}/windows/winget.cmake")

# The licence as flowing paragraphs, for the installer's licence box to wrap
# and Notepad to show: each paragraph one line, CRLF between them. It goes
# into the zip and the installed folder too.
file(READ "${PROJECT_SOURCE_DIR}/LICENSE" licence)
string(STRIP "${licence}" licence)
string(REGEX REPLACE "\n\n+" "\r" licence "${licence}")
string(REPLACE "\n" " " licence "${licence}")
string(REPLACE "\r" "\n\n" licence "${licence}")
file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/LICENSE.txt" CONTENT "${licence}\n" @ONLY
     NEWLINE_STYLE CRLF)
install(FILES "${PROJECT_BINARY_DIR}/LICENSE.txt" DESTINATION . COMPONENT Runtime)
include(${CMAKE_CURRENT_LIST_DIR}/windows-licences.cmake)

# Qt's own texts (the boxes' context menus) in the languages the program
# speaks, from Debian's Qt translations, which are the same on every
# platform; qt.conf tells Qt where they are.
set(VOSTRIMEL_QT_TRANSLATIONS "${QT_HOST_PATH}/share/qt6/translations"
    CACHE PATH "Where Qt's translations (qtbase_*.qm) are")
install(FILES "${VOSTRIMEL_QT_TRANSLATIONS}/qtbase_de.qm" DESTINATION translations
        COMPONENT Runtime)
install(FILES "${CMAKE_CURRENT_LIST_DIR}/windows/qt.conf" DESTINATION . COMPONENT Runtime)

set(CPACK_PACKAGE_NAME "Vostrimel")
set(CPACK_PACKAGE_VENDOR "The Vostrimel developers")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Makes up fanciful names of special attacks")
set(CPACK_PACKAGE_FILE_NAME "vostrimel-${PROJECT_VERSION}-win64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Vostrimel")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "Vostrimel")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_BINARY_DIR}/licence-page.txt")
set(CPACK_STRIP_FILES ON)
# Only the program: the generator's headers and library are for developers.
set(CPACK_COMPONENTS_ALL Runtime)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENT_RUNTIME_DISPLAY_NAME "Vostrimel")
set(CPACK_COMPONENT_RUNTIME_REQUIRED ON)

# A 64-bit installer for a 64-bit program (NSIS defaults to 32-bit x86).
if(CMAKE_HOST_UNIX)
    set(CPACK_NSIS_EXECUTABLE "${CMAKE_CURRENT_LIST_DIR}/makensis-amd64")
endif()
# Our own installer script, packaging/nsis/NSIS.template.in: per user without
# administrator rights (see there why CPack's own cannot be).
list(PREPEND CMAKE_MODULE_PATH "${CMAKE_CURRENT_LIST_DIR}/nsis")
set(CPACK_NSIS_PACKAGE_NAME "Vostrimel")
set(CPACK_NSIS_MUI_ICON "${VOSTRIMEL_ICO}")
set(CPACK_NSIS_MUI_UNIICON "${VOSTRIMEL_ICO}")
# The pages' pictures as copies: NSIS stores their file times, which CPack
# sets with the staged files' (packaging/reproducible-staging.cmake).
foreach(picture installer-side.bmp installer-header.bmp)
    configure_file("${PROJECT_SOURCE_DIR}/resources/${picture}" "${PROJECT_BINARY_DIR}/${picture}"
                   COPYONLY)
endforeach()
set(CPACK_NSIS_MUI_WELCOMEFINISHPAGE_BITMAP "${PROJECT_BINARY_DIR}/installer-side.bmp")
set(CPACK_NSIS_MUI_UNWELCOMEFINISHPAGE_BITMAP "${PROJECT_BINARY_DIR}/installer-side.bmp")
set(CPACK_PACKAGE_ICON "${PROJECT_BINARY_DIR}/installer-header.bmp")
set(CPACK_NSIS_UNINSTALL_NAME "Uninstall")
# Per generator: the installer's own name, and the zip's one folder; for
# both, the same bytes from every build (packaging/reproducible-cpack.cmake).
set(CPACK_VOSTRIMEL_SOURCE_DIR "${PROJECT_SOURCE_DIR}")
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_LIST_DIR}/windows-cpack-generators.cmake")
include(CPack)
