# The Qt 6 shell: the qm_ui library (main window, dialogs, platform stand-ins), the quillmont
# executable and the dialog tests. Included from the top-level CMakeLists.txt.

find_package(Qt6 REQUIRED COMPONENTS Widgets PrintSupport Charts Test)

get_filename_component(QM_UI_ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)

# The help pages: every resources/help/*.html, so a dialog's page is in the program as soon as
# it is written.
file(GLOB QM_HELP_PAGES CONFIGURE_DEPENDS ${QM_UI_ROOT}/resources/help/*.html)
list(SORT QM_HELP_PAGES)
set(QM_QRC "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n  <qresource prefix=\"/\">\n")
foreach(page IN LISTS QM_HELP_PAGES)
  get_filename_component(name ${page} NAME)
  string(APPEND QM_QRC "    <file alias=\"help/${name}\">${page}</file>\n")
endforeach()
string(APPEND QM_QRC "  </qresource>\n</RCC>\n")
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/resources/quillmont.qrc CONTENT "${QM_QRC}")

add_library(qm_ui STATIC
  ${QM_UI_ROOT}/app/about_dialog.cpp
  ${QM_UI_ROOT}/app/about_dialog.ui
  ${QM_UI_ROOT}/app/about_more_dialog.cpp
  ${QM_UI_ROOT}/app/about_more_dialog.ui
  ${QM_UI_ROOT}/app/actions.cpp
  ${QM_UI_ROOT}/app/application.cpp
  ${QM_UI_ROOT}/app/artwork.cpp
  ${QM_UI_ROOT}/app/busy.cpp
  ${QM_UI_ROOT}/app/clock.cpp
  ${QM_UI_ROOT}/app/dialog_support.cpp
  ${QM_UI_ROOT}/app/file_chooser.cpp
  ${QM_UI_ROOT}/app/help.cpp
  ${QM_UI_ROOT}/app/help_viewer.cpp
  ${QM_UI_ROOT}/app/main_frame.cpp
  ${QM_UI_ROOT}/app/message_box.cpp
  ${QM_UI_ROOT}/app/mortgage_commands.cpp
  ${QM_UI_ROOT}/app/printer.cpp
  ${QM_UI_ROOT}/app/spin_edit.cpp
  ${QM_UI_ROOT}/app/state.cpp
  ${QM_UI_ROOT}/app/status_display.cpp
  ${QM_UI_ROOT}/app/status_display.ui
  ${QM_UI_ROOT}/app/system_profile.cpp
  ${QM_UI_ROOT}/app/tooltips.cpp
  ${QM_UI_ROOT}/files/preferences_dialog.cpp
  ${QM_UI_ROOT}/files/preferences_dialog.ui
  ${QM_UI_ROOT}/resources/strings.cpp
  ${CMAKE_BINARY_DIR}/resources/quillmont.qrc
)
set_target_properties(qm_ui PROPERTIES AUTOMOC ON AUTOUIC ON AUTORCC ON)
target_include_directories(qm_ui PUBLIC ${QM_UI_ROOT})
target_link_libraries(qm_ui
  PUBLIC qm_core Qt6::Widgets Qt6::PrintSupport Qt6::Charts
  PRIVATE qm_warnings)
target_compile_definitions(qm_ui PRIVATE QM_VERSION="${PROJECT_VERSION}")

add_executable(quillmont ${QM_UI_ROOT}/app/main.cpp)
target_link_libraries(quillmont PRIVATE qm_ui qm_warnings)
set_target_properties(quillmont PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/app)

if(QM_BUILD_TESTS)
  enable_testing()
  # LeakSanitizer stays on for these tests too: Qt 6.4 under the offscreen platform leaves
  # nothing it reports.
  set(QM_UI_TEST_ENV QT_QPA_PLATFORM=offscreen)

  # One QtTest executable per behaviour area, each one ctest entry.
  function(qm_ui_test name)
    add_executable(${name} ${QM_UI_ROOT}/tests/ui/${name}.cpp ${QM_UI_ROOT}/tests/ui/ui_test_support.h)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PRIVATE qm_ui Qt6::Test qm_warnings)
    target_include_directories(${name} PRIVATE ${QM_UI_ROOT}/tests)
    target_compile_definitions(${name} PRIVATE QM_SCREENSHOT_DIR="${CMAKE_BINARY_DIR}/screenshots")
    add_test(NAME ui.${name} COMMAND ${name})
    set_tests_properties(ui.${name} PROPERTIES ENVIRONMENT "${QM_UI_TEST_ENV}")
  endfunction()

  qm_ui_test(spin_edit_test)
  qm_ui_test(clock_test)
  qm_ui_test(dialog_conventions_test)
  qm_ui_test(main_frame_test)
  qm_ui_test(preferences_dialog_test)
  qm_ui_test(busy_test)
  qm_ui_test(screenshots_test)
endif()
