-- Items whose cure deletes files below the home folder in KwzScanTest: two files of
-- one item, and a file with the folder around it (a folder alone is never found).
INSERT INTO spyware_info VALUES(61, 'Spyware', 'Keep.Files', 'Mid', NULL);
INSERT INTO spyware_file VALUES(61, 1, '2', 'KwzScanTest', 'one.bin');
INSERT INTO spyware_file VALUES(61, 2, '2', 'KwzScanTest', 'two.bin');
INSERT INTO spyware_info VALUES(62, 'Adware', 'Keep.Folder', 'Low', NULL);
INSERT INTO spyware_file VALUES(62, 1, '2', 'KwzScanTest/Nest', 'a.txt');
INSERT INTO spyware_file VALUES(62, 2, '2', 'KwzScanTest/Nest', '');
