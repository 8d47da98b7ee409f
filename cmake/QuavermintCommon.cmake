# Compile settings shared by every target of the project. Targets link
# qv_common privately instead of inheriting directory-wide flags.
add_library(qv_common INTERFACE)
add_library(qv::common ALIAS qv_common)
target_compile_features(qv_common INTERFACE cxx_std_17)
target_compile_options(qv_common INTERFACE
    $<$<CXX_COMPILER_ID:GNU,Clang>:-Wall -Wextra -Wpedantic>
    $<$<CXX_COMPILER_ID:MSVC>:/W4 /utf-8>)
target_compile_definitions(qv_common INTERFACE QT_DISABLE_DEPRECATED_UP_TO=0x060400)

# qv_add_library(name SOURCES ... [PUBLIC deps ...] [PRIVATE deps ...])
# One static library per layer, reachable as qv::<name>.
function(qv_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
    add_library(qv_${name} STATIC ${ARG_SOURCES})
    add_library(qv::${name} ALIAS qv_${name})
    target_include_directories(qv_${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(qv_${name} PUBLIC ${ARG_PUBLIC} PRIVATE qv_common ${ARG_PRIVATE})
endfunction()
