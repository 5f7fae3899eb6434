# Audio sources that keep an honest playback state without a sound device and record what plays.
list(APPEND ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/src/audio_source.cpp
)
