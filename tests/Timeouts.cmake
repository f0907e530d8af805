# Time-outs of the Windows tests in seconds: about three times what each took on a busy
# 2-core machine under `kwz test` (two lanes, 2026-12-16), at least 180 s (the first test
# of a lane also makes its prefix), so that a hang fails in minutes, not in 15. Tests whose
# cases grew since (the GUI drivers, kwzcli, the quarantine) keep 600 s until measured
# again. A test not named here gets 600 s.
#
# kwz_test_time(NAME TIMEOUT SECONDS): SECONDS is the test's mean time over its last runs
# (2026-12-16, two lanes). ctest starts the longest first; once a tree has run, its own
# history (Testing/Temporary/CTestCostData.txt) takes over. Without it a fresh clone would
# start them in the order they are declared and end on a lone GUI test.
macro(kwz_test_time name timeout seconds)
  set(KWZ_TIMEOUT_${name} ${timeout})
  set(KWZ_COST_${name} ${seconds})
endmacro()

kwz_test_time(gui_main_window_tests 600 65)
kwz_test_time(gui_optimize_tests 600 109)
kwz_test_time(gui_pages_tests 600 32)
kwz_test_time(gui_scan_tests 600 82)
kwz_test_time(kit_tests 180 3)
kwz_test_time(kwzcli_tests 600 37)
kwz_test_time(optimizer_cleanup_link_cleanup 180 5)
kwz_test_time(optimizer_cleanup_link_setup 210 15)
kwz_test_time(optimizer_cleanup_tests 180 7)
kwz_test_time(optimizer_connection_tests 180 10)
kwz_test_time(optimizer_core_tests 180 3)
kwz_test_time(optimizer_export_tests 180 3)
kwz_test_time(optimizer_run_tests 180 36)
kwz_test_time(optimizer_service_tests 180 10)
kwz_test_time(package_install_tests 600 26)
kwz_test_time(quarantine_tests 600 2)
kwz_test_time(registry_core_tests 180 2)
kwz_test_time(registry_win_tests 180 2)
kwz_test_time(scanner_core_tests 180 3)
kwz_test_time(scanner_demo_acceptance 180 23)
kwz_test_time(scanner_other_view_acceptance 180 9)  # its time-out: 48 s on a loaded machine
kwz_test_time(scanner_demo_traces 420 41)
kwz_test_time(scanner_engine_tests 600 8)
kwz_test_time(scanner_links_setup 180 4)
kwz_test_time(scanner_platform_tests 180 5)
kwz_test_time(shell_core_tests 180 3)
kwz_test_time(siblings_core_tests 180 3)
kwz_test_time(siblings_win_tests 180 4)
kwz_test_time(startup_core_tests 180 3)
kwz_test_time(startup_kwzcli_check 600 70)  # its time-out: 224 s with the 32-bit view
kwz_test_time(startup_win_tests 180 4)
kwz_test_time(store_core_tests 180 3)
kwz_test_time(store_db_tests 180 4)
kwz_test_time(store_win_tests 180 3)
kwz_test_time(ui_core_tests 180 2)
kwz_test_time(ui_win_tests 180 6)
kwz_test_time(update_core_tests 180 2)
kwz_test_time(update_win_tests 180 4)
kwz_test_time(xdbtool_cross_build 180 10)
