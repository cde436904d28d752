# The reference LZW encoder (the chain walk) for the tests, the fuzz target
# and the benchmarks of the encoder; included by each, built once.
include_guard(GLOBAL)
add_library(vorlin_lzw_reference STATIC ${CMAKE_CURRENT_LIST_DIR}/lzw_reference.cpp)
target_include_directories(vorlin_lzw_reference PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(vorlin_lzw_reference PUBLIC vorlin_codecs)
