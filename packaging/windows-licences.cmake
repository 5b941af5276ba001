# THIRD-PARTY-LICENSES.txt: the licences of what the Windows downloads carry
# beside our own program (Qt, its translations, the MinGW-w64 runtime), and
# where Qt's source is. The texts are Debian's, from the packages that this
# build takes those files from: their copyright files and the GPL and LGPL
# in base-files. The licence page of the installer shows ours, then these.

# A package's source version, as apt-get source takes it.
function(vostrimel_debian_version package result)
    execute_process(COMMAND dpkg-query -W "-f=\${source:Version}" ${package}
                    OUTPUT_VARIABLE version RESULT_VARIABLE status ERROR_QUIET)
    if(NOT status EQUAL 0 OR version STREQUAL "")
        message(FATAL_ERROR "The Windows downloads take ${package}'s files and its licence from "
                            "Debian's package, which is not installed")
    endif()
    set(${result} "${version}" PARENT_SCOPE)
endfunction()
# Qt for Windows is built from the source of the host's own Qt (scripts/build-qt-windows.sh).
vostrimel_debian_version(qt6-base-dev QT_SOURCE_VERSION)
vostrimel_debian_version(qt6-translations-l10n TRANSLATIONS_VERSION)
vostrimel_debian_version(gcc-mingw-w64-x86-64-posix-runtime GCC_VERSION)
vostrimel_debian_version(mingw-w64-x86-64-dev MINGW_VERSION)
set(QT_VERSION "${Qt6Core_VERSION}")
string(REPLACE "+" "%2B" QT_SOURCE_VERSION_URL "${QT_SOURCE_VERSION}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/windows/THIRD-PARTY-LICENSES.txt.in
               ${PROJECT_BINARY_DIR}/THIRD-PARTY-LICENSES.head @ONLY)

file(READ "${PROJECT_BINARY_DIR}/THIRD-PARTY-LICENSES.head" licences)
set(part 0)
foreach(source IN ITEMS
        "qt6-base:/usr/share/doc/libqt6core6/copyright"
        "qt6-translations-l10n:/usr/share/doc/qt6-translations-l10n/copyright"
        "gcc-mingw-w64:/usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright"
        "mingw-w64:/usr/share/doc/mingw-w64-x86-64-dev/copyright"
        "the GNU Lesser General Public License version 3:/usr/share/common-licenses/LGPL-3"
        "the GNU General Public License version 3:/usr/share/common-licenses/GPL-3")
    string(REGEX REPLACE ":[^:]*$" "" title "${source}")
    string(REGEX REPLACE "^.*:" "" file "${source}")
    math(EXPR part "${part} + 1")
    file(READ "${file}" text)
    string(STRIP "${text}" text)
    set(heading "${part}. ${title} (${file})")
    string(REGEX REPLACE "." "=" rule "${heading}")
    string(APPEND licences "\n\n${heading}\n${rule}\n\n${text}\n")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
endforeach()
# For Notepad and the installer's licence box: CRLF, and a byte-order mark
# that says UTF-8.
string(REPLACE "\n" "\r\n" licences "${licences}")
string(ASCII 239 187 191 bom)
file(WRITE "${PROJECT_BINARY_DIR}/THIRD-PARTY-LICENSES.txt" "${bom}${licences}")
install(FILES "${PROJECT_BINARY_DIR}/THIRD-PARTY-LICENSES.txt" DESTINATION . COMPONENT Runtime)
# The installer's licence page: ours, then the others'.
file(READ "${PROJECT_BINARY_DIR}/LICENSE.txt" ours)
file(WRITE "${PROJECT_BINARY_DIR}/licence-page.txt"
     "${bom}${ours}\r\n\r\n${licences}")
