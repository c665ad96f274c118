# Tests of the text half of engine_base.
set(BASE_TEXT_TESTS
  ${CMAKE_CURRENT_SOURCE_DIR}/DateTimeTests.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/EncodingTests.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/FormatTests.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/JsonTests.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/NumberTextTests.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/VersionTests.cpp
)
