# Time-outs of the Windows tests in seconds: about three times what each took on a busy
# 2-core machine under `kwz test` (two lanes, 2026-12-16), at least 180 s (the first test
# of a lane also makes its prefix), so that a hang fails in minutes, not in 15. Tests whose
# cases grew since (the GUI drivers, kwzcli, the quarantine) keep 600 s until measured
# again. A test not named here gets 600 s.
set(KWZ_TIMEOUT_gui_main_window_tests 600)  # 98 s
set(KWZ_TIMEOUT_gui_optimize_tests 600)  # 122 s
set(KWZ_TIMEOUT_gui_pages_tests 600)  # 40 s
set(KWZ_TIMEOUT_gui_scan_tests 600)  # 97 s
set(KWZ_TIMEOUT_kit_tests 180)  # 4 s
set(KWZ_TIMEOUT_kwzcli_tests 600)  # 39 s
set(KWZ_TIMEOUT_optimizer_cleanup_link_cleanup 180)  # 8 s
set(KWZ_TIMEOUT_optimizer_cleanup_link_setup 210)  # 63 s
set(KWZ_TIMEOUT_optimizer_cleanup_tests 180)  # 15 s
set(KWZ_TIMEOUT_optimizer_connection_tests 180)  # 11 s
set(KWZ_TIMEOUT_optimizer_core_tests 180)  # 3 s
set(KWZ_TIMEOUT_optimizer_export_tests 180)  # 4 s
set(KWZ_TIMEOUT_optimizer_run_tests 180)  # 40 s
set(KWZ_TIMEOUT_optimizer_service_tests 180)  # 17 s
set(KWZ_TIMEOUT_package_install_tests 600)  # 19 s
set(KWZ_TIMEOUT_quarantine_tests 600)  # 1 s
set(KWZ_TIMEOUT_registry_core_tests 180)  # 3 s
set(KWZ_TIMEOUT_registry_win_tests 180)  # 2 s
set(KWZ_TIMEOUT_scanner_core_tests 180)  # 8 s
set(KWZ_TIMEOUT_scanner_demo_acceptance 180)  # 12 s
set(KWZ_TIMEOUT_scanner_other_view_acceptance 180)  # 48 s on a loaded machine, about as long as the demo acceptance
set(KWZ_TIMEOUT_scanner_demo_traces 420)  # 140 s
set(KWZ_TIMEOUT_scanner_engine_tests 600)  # 6 s
set(KWZ_TIMEOUT_scanner_links_setup 180)  # 8 s
set(KWZ_TIMEOUT_scanner_platform_tests 180)  # 9 s
set(KWZ_TIMEOUT_shell_core_tests 180)  # 5 s
set(KWZ_TIMEOUT_siblings_core_tests 180)  # 4 s
set(KWZ_TIMEOUT_siblings_win_tests 180)  # 7 s
set(KWZ_TIMEOUT_startup_core_tests 180)  # 4 s
set(KWZ_TIMEOUT_startup_kwzcli_check 600)  # 224 s with the 32-bit view
set(KWZ_TIMEOUT_startup_win_tests 180)  # 4 s
set(KWZ_TIMEOUT_store_core_tests 180)  # 11 s
set(KWZ_TIMEOUT_store_db_tests 180)  # 11 s
set(KWZ_TIMEOUT_store_win_tests 180)  # 11 s
set(KWZ_TIMEOUT_ui_core_tests 180)  # 2 s
set(KWZ_TIMEOUT_ui_win_tests 180)  # 7 s
set(KWZ_TIMEOUT_update_core_tests 180)  # 2 s
set(KWZ_TIMEOUT_update_win_tests 180)  # 5 s
set(KWZ_TIMEOUT_xdbtool_cross_build 180)  # 12 s
