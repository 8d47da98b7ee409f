# What `cmake --graphviz` draws (scripts/layers): the program's own
# libraries and what each one links, without tests, benchmarks, tools and
# the system's libraries.
set(GRAPHVIZ_GRAPH_NAME "Quavermint layers")
set(GRAPHVIZ_EXTERNAL_LIBS FALSE)
set(GRAPHVIZ_EXECUTABLES FALSE)
set(GRAPHVIZ_INTERFACE_LIBS FALSE)
set(GRAPHVIZ_GENERATE_PER_TARGET FALSE)
set(GRAPHVIZ_GENERATE_DEPENDERS FALSE)
set(GRAPHVIZ_IGNORE_TARGETS "^tst_" "^bench_" "^qv_(testsupport|updatetestsupport|virtualcontroller|resources|miniaudio)$" "^qv_resources_"
    "^quavermint-" "^Qt6::" "^PkgConfig::")
