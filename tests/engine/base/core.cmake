# Tests of the core half of engine_base.
set(BASE_CORE_TESTS
  ${CMAKE_CURRENT_SOURCE_DIR}/DelegateTests.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ExceptionsTests.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/LogTests.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/OrderedDictionaryTests.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/RandomTests.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ThreadTests.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/TypeTests.cpp
)
