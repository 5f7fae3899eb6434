# UI: text layout against FreeType's own glyph loading.
vantor_benchmark(bench_ui SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_ui.cpp
  DEPS vantor_engine Freetype::Freetype vantor_bench_allocation_counter)
