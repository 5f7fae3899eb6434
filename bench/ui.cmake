# UI: text layout against FreeType's own glyph loading.
vantor_benchmark(bench_ui SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_ui.cpp
  DEPS vantor_engine Freetype::Freetype vantor_bench_allocation_counter)
# UI: a 1,000-graphic screen rebuilt per frame against a flat loop, and one change against a full rebuild.
vantor_benchmark(bench_ui_screen SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_ui_screen.cpp
  DEPS vantor_engine vantor_bench_allocation_counter vantor_bench_paired)
