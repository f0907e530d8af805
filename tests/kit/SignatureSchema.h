#pragma once

// The three tables of a signature file, for tests and benchmarks that make their own.
inline constexpr char SignatureSchemaSql[] =
    "CREATE TABLE spyware_info (input_no integer, type text, name text, security_risk text, install_path text);"
    "CREATE TABLE spyware_pattern (input_no integer, reg_root text, reg_subpath text, pattern_no integer,"
    " reg_name text, reg_value text, windir_flag text, windir_flag2 text);"
    "CREATE TABLE spyware_file (input_no integer, file_no integer, windir_flag text, sysdir text, file_name text);";
