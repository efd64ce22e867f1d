target_link_libraries(tests_cli PRIVATE fl_cli)
# The chart's SVG is parsed back as XML.
find_package(expat REQUIRED CONFIG)
target_link_libraries(tests_cli PRIVATE expat::expat)
