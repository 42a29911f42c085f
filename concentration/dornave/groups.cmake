# DORNAVE's Bi-point groups, the ZATON.AUX rewrite, the first run and the
# message screens, added to dornave_parts; their tests live in tests/groups.
target_sources(dornave_parts PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/continue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/first_run.cpp
  ${CMAKE_CURRENT_LIST_DIR}/screens.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zaton.cpp)

file(GLOB dornave_groups_test_sources CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_LIST_DIR}/tests/groups/*.cpp)
if(dornave_groups_test_sources)
  suite_test(dornave_groups_tests ${dornave_groups_test_sources})
  target_link_libraries(dornave_groups_tests PRIVATE dornave_parts)
  add_dependencies(dornave_groups_tests DORNAVE)
endif()
