# Reports and report output: the grid and graph components, the report dialogs and the
# Output Contents, file and printer paths. Part of qm_ui; included after qm_ui.cmake.

target_sources(qm_ui PRIVATE
  ${QM_UI_ROOT}/reports/grid.cpp
  ${QM_UI_ROOT}/reports/graph.cpp
  ${QM_UI_ROOT}/reports/amortization_table_dialog.cpp
  ${QM_UI_ROOT}/reports/amortization_table_dialog.ui
  ${QM_UI_ROOT}/reports/details_cost_dialog.cpp
  ${QM_UI_ROOT}/reports/mortgage_details_dialog.ui
  ${QM_UI_ROOT}/reports/cost_dialog.ui
  ${QM_UI_ROOT}/output/report_output.cpp
  ${QM_UI_ROOT}/output/output_dialog.cpp
  ${QM_UI_ROOT}/output/output_dialog.ui
  ${QM_UI_ROOT}/output/file_export.cpp
  ${QM_UI_ROOT}/output/file_export.ui
  ${QM_UI_ROOT}/output/printing.cpp
  ${QM_UI_ROOT}/output/print_cancel.ui
)

if(QM_BUILD_TESTS)
  qm_ui_test(report_output_test)
  qm_ui_test(report_dialogs_test)
endif()

if(QM_BUILD_TESTS)
  # The typical request is checked against the command-line tool's report.
  target_compile_definitions(report_dialogs_test PRIVATE QM_CLI_PATH="$<TARGET_FILE:quillmont-cli>")
  add_dependencies(report_dialogs_test quillmont-cli)
endif()

if(QM_BUILD_BENCH)
  find_package(benchmark REQUIRED)
  add_executable(qm_ui_bench ${QM_UI_ROOT}/bench/ui_bench.cpp)
  target_link_libraries(qm_ui_bench PRIVATE qm_ui qm_warnings benchmark::benchmark)
  target_include_directories(qm_ui_bench PRIVATE ${QM_UI_ROOT}/bench)
  set_target_properties(qm_ui_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endif()
