-- Preferences, update history and cure history.
CREATE TABLE config (conf_no integer, conf_value text);
INSERT INTO config VALUES(1, '1');
INSERT INTO config VALUES(2, '1');
INSERT INTO config VALUES(3, '0');
INSERT INTO config VALUES(4, '1');
INSERT INTO config VALUES(5, '0');
INSERT INTO config VALUES(6, '1');
INSERT INTO config VALUES(7, '0');
INSERT INTO config VALUES(8, '1');
INSERT INTO config VALUES(15, 'about:blank');
INSERT INTO config VALUES(100, '1');

CREATE TABLE sysupdate (up_no integer, up_count text, up_size text, up_state text, up_date text);
-- The history the live-update program leaves: signature updates (object counts of the
-- new signatures) and program updates (files replaced), newest with the highest number.
INSERT INTO sysupdate VALUES(1, '120', '48 KB', '업데이트 완료', '2026-11-02 09:15:00');
INSERT INTO sysupdate VALUES(2, '135', '52 KB', '업데이트 완료', '2026-11-20 18:40:12');
INSERT INTO sysupdate VALUES(3, '3', '1,204 KB', '프로그램 업데이트 완료', '2026-11-21 08:02:47');
INSERT INTO sysupdate VALUES(4, '0', '0 KB', '최신 버전입니다', '2026-11-27 12:30:05');
INSERT INTO sysupdate VALUES(5, '142', '55 KB', '업데이트 완료', '2026-12-04 19:11:38');
INSERT INTO sysupdate VALUES(6, '17', '61 KB', '일부 파일 업데이트 실패', '2026-12-09 21:54:10');
INSERT INTO sysupdate VALUES(7, '158', '63 KB', '업데이트 완료', '2026-12-10 07:45:22');

CREATE TABLE healed_history (id number(10) not null, result number(10) not null, date_time varchar(20) not null);
INSERT INTO healed_history VALUES(8431, -1, '2005-10-04 13:50:00');
