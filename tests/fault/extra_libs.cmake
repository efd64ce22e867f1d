# The child program the fault tests run under the shim.
add_executable(fault_diet_child ${dir}/diet_child.cpp)
target_link_libraries(fault_diet_child PRIVATE fl_test_support)
add_dependencies(tests_fault fault_diet_child)
target_compile_definitions(tests_fault PRIVATE
  FL_FAULT_DIET_CHILD="$<TARGET_FILE:fault_diet_child>")
