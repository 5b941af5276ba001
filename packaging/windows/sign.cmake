# Signs the Windows programs and the installer with Authenticode, through
# osslsigncode, when packing is given a certificate in the environment:
#   VOSTRIMEL_SIGNING_PKCS12          the certificate and its key (.p12/.pfx)
#   VOSTRIMEL_SIGNING_PASSWORD_FILE   a file holding its password, if it has one
#   VOSTRIMEL_SIGNING_TIMESTAMP       an RFC 3161 time-stamp server's address,
#                                     so that signatures outlive the certificate
# Without VOSTRIMEL_SIGNING_PKCS12 nothing is signed. Included by the install
# step (the programs, in the zip and the installer alike), run by makensis
# on the uninstaller before the installer takes it in (cmake -P with
# VOSTRIMEL_SIGN_FILE, from !uninstfinalize), and run by CPack after it has
# made the packages (the installer).

function(vostrimel_sign file)
    set(certificate "$ENV{VOSTRIMEL_SIGNING_PKCS12}")
    if(certificate STREQUAL "")
        return()
    endif()
    find_program(OSSLSIGNCODE osslsigncode REQUIRED)
    set(arguments sign -pkcs12 "${certificate}" -h sha256 -n "Vostrimel")
    if(NOT "$ENV{VOSTRIMEL_SIGNING_PASSWORD_FILE}" STREQUAL "")
        list(APPEND arguments -readpass "$ENV{VOSTRIMEL_SIGNING_PASSWORD_FILE}")
    endif()
    if(NOT "$ENV{VOSTRIMEL_SIGNING_TIMESTAMP}" STREQUAL "")
        list(APPEND arguments -ts "$ENV{VOSTRIMEL_SIGNING_TIMESTAMP}")
    endif()
    file(REMOVE "${file}.signed")
    execute_process(COMMAND "${OSSLSIGNCODE}" ${arguments} -in "${file}" -out "${file}.signed"
                    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "osslsigncode could not sign ${file}: ${output}")
    endif()
    file(RENAME "${file}.signed" "${file}")
    message(STATUS "Signed: ${file}")
endfunction()

if(DEFINED VOSTRIMEL_SIGN_FILE)
    vostrimel_sign("${VOSTRIMEL_SIGN_FILE}")
endif()

# Run by CPack once the packages are made: the installer.
if(DEFINED CPACK_PACKAGE_FILES)
    foreach(package IN LISTS CPACK_PACKAGE_FILES)
        if(package MATCHES "\\.exe$")
            vostrimel_sign("${package}")
        endif()
    endforeach()
endif()
