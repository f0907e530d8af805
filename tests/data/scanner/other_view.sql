-- Traces a program of the other kind leaves on 64-bit Windows: keys that Windows keeps
-- apart for 32-bit and 64-bit programs (HKEY_LOCAL_MACHINE\Software, class keys), and
-- files in the System folder and Program Files, each of which has a twin of that kind.
INSERT INTO spyware_info VALUES(71, 'Adware', 'View.Key', 'High', NULL);
INSERT INTO spyware_pattern VALUES(71, 'HKEY_LOCAL_MACHINE', 'Software\KwzTestView\Adware', 1, NULL, NULL, '0', '0');
INSERT INTO spyware_info VALUES(72, 'Adware', 'View.Value', 'High', NULL);
INSERT INTO spyware_pattern VALUES(72, 'HKEY_LOCAL_MACHINE', 'Software\KwzTestView\Run', 1, 'Toolbar', 'evil', '0', '0');
INSERT INTO spyware_info VALUES(73, 'Adware', 'View.Class', 'High', NULL);
INSERT INTO spyware_pattern VALUES(73, 'HKEY_CLASSES_ROOT', 'clsid\{22222222-0000-0000-0000-000000000071}', 1, NULL, NULL, '0', '0');
INSERT INTO spyware_info VALUES(74, 'Adware', 'View.UserKey', 'High', NULL);
INSERT INTO spyware_pattern VALUES(74, 'HKEY_CURRENT_USER', 'Software\KwzTest\Scanner\UserOnly', 1, NULL, NULL, '0', '0');
INSERT INTO spyware_info VALUES(75, 'Adware', 'View.SystemFile', 'High', NULL);
INSERT INTO spyware_file VALUES(75, 1, '6', '', 'kwzview_trace.dll');
INSERT INTO spyware_info VALUES(76, 'Adware', 'View.ProgramFile', 'High', NULL);
INSERT INTO spyware_file VALUES(76, 1, '7', 'Program Files\KwzViewTest', 'trace.txt');
INSERT INTO spyware_info VALUES(77, 'Adware', 'View.ProtectedInSysWow64', 'High', NULL);
INSERT INTO spyware_file VALUES(77, 1, '7', 'windows\syswow64', 'svchost.exe');
INSERT INTO spyware_info VALUES(78, 'Adware', 'View.ProtectedName', 'High', NULL);
INSERT INTO spyware_file VALUES(78, 1, '6', '', 'svchost.exe');
