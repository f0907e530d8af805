-- An item whose rows resolve into an installation folder below the home folder
-- (KwzScanTest/Install): a backup file and the quarantine folder, beside one file
-- outside it that the cure removes as usual.
INSERT INTO spyware_info VALUES(63, 'Spyware', 'Install.Rows', 'Mid', NULL);
INSERT INTO spyware_file VALUES(63, 1, '2', 'KwzScanTest/Install/SystemBackup', 'backup.reg');
INSERT INTO spyware_file VALUES(63, 2, '2', 'KwzScanTest/Install/SystemBackup/Quarantine', '');
INSERT INTO spyware_file VALUES(63, 3, '2', 'KwzScanTest', 'outside.bin');
INSERT INTO spyware_file VALUES(63, 4, '2', 'KwzScanTest/Install', '');
