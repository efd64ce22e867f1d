target_link_libraries(tests_cli PRIVATE fl_cli)
