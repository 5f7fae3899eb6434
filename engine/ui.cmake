# UI rectangles: the RectTransform that UI objects carry in place of a plain Transform.
list(APPEND ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/src/rect_transform.cpp
)
