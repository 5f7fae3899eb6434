# Value tweens (move, scale, fade, plain values) with delays, easing and callbacks, stepped per frame.
list(APPEND ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/src/tween_ease.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/tween.cpp
)
