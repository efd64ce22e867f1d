target_link_libraries(tests_terminal PRIVATE fl_terminal util)
# The pty benchmark's terminal emulator plays the frame writer's bytes back in the tests.
target_sources(tests_terminal PRIVATE ${PROJECT_SOURCE_DIR}/bench/terminal_screen.cpp)
target_include_directories(tests_terminal PRIVATE ${PROJECT_SOURCE_DIR}/bench)
