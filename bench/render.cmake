# Sprites: 10,000 animated Zel sprites per frame, over 4 atlases and over one 2-atlas renderer with shadows,
# each against a plain loop writing the same vertices.
vantor_benchmark(bench_render SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_render.cpp
  DEPS vantor_view vantor_bench_allocation_counter vantor_bench_paired)
