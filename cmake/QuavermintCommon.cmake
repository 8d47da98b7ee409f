# Compile settings shared by every target of the project. Targets link
# qv_common privately instead of inheriting directory-wide flags.
add_library(qv_common INTERFACE)
add_library(qv::common ALIAS qv_common)
target_compile_features(qv_common INTERFACE cxx_std_17)
target_compile_options(qv_common INTERFACE
    $<$<CXX_COMPILER_ID:GNU,Clang>:-Wall -Wextra -Wpedantic>
    $<$<CXX_COMPILER_ID:MSVC>:/W4 /utf-8>)
target_compile_definitions(qv_common INTERFACE QT_DISABLE_DEPRECATED_UP_TO=0x060400)

# Sanitizers for a checking build: -DQV_SANITIZE=address,undefined (LeakSanitizer
# comes with address on Linux) or -DQV_SANITIZE=thread. They reach the project's
# own targets only, through qv_sanitize, so that find_package and the checks
# of imported libraries never see them. qv_common carries it; a target that
# keeps qv_common's warnings out (miniaudio's implementation) links
# qv_sanitize alone.
set(QV_SANITIZE "" CACHE STRING
    "Sanitizers for every target the project builds: comma-separated list of address, undefined, leak, thread (empty: none)")
add_library(qv_sanitize INTERFACE)
add_library(qv::sanitize ALIAS qv_sanitize)
if(QV_SANITIZE)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang)$")
        message(FATAL_ERROR "QV_SANITIZE needs GCC or Clang, not ${CMAKE_CXX_COMPILER_ID}")
    endif()
    string(REPLACE "," ";" qv_sanitizers "${QV_SANITIZE}")
    foreach(s IN LISTS qv_sanitizers)
        if(NOT s MATCHES "^(address|undefined|leak|thread)$")
            message(FATAL_ERROR "QV_SANITIZE: unknown sanitizer '${s}' (address, undefined, leak, thread)")
        endif()
    endforeach()
    if("thread" IN_LIST qv_sanitizers AND ("address" IN_LIST qv_sanitizers OR "leak" IN_LIST qv_sanitizers))
        message(FATAL_ERROR "QV_SANITIZE: thread cannot be combined with address or leak")
    endif()
    string(REPLACE ";" "," qv_sanitize_flag "${qv_sanitizers}")
    target_compile_options(qv_sanitize INTERFACE
        -fsanitize=${qv_sanitize_flag} -fno-omit-frame-pointer)
    if("undefined" IN_LIST qv_sanitizers)
        # A report from UndefinedBehaviorSanitizer ends the program, so the
        # test that triggers it fails instead of printing and passing.
        target_compile_options(qv_sanitize INTERFACE -fno-sanitize-recover=all)
    endif()
    target_link_options(qv_sanitize INTERFACE -fsanitize=${qv_sanitize_flag})
    message(STATUS "Sanitizers: ${qv_sanitize_flag}")
endif()
target_link_libraries(qv_common INTERFACE qv_sanitize)

# qv_add_library(name SOURCES ... [PUBLIC deps ...] [PRIVATE deps ...])
# One static library per layer, reachable as qv::<name>.
function(qv_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
    add_library(qv_${name} STATIC ${ARG_SOURCES})
    add_library(qv::${name} ALIAS qv_${name})
    target_include_directories(qv_${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(qv_${name} PUBLIC ${ARG_PUBLIC} PRIVATE qv_common ${ARG_PRIVATE})
endfunction()
