# The importer's library, driven directly by importer_test.cpp.
target_link_libraries(tests_fooddb PRIVATE fl_fooddb_import)
