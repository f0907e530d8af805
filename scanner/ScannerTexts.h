#pragma once

// Every text the scanner shows in its message boxes (all under one caption).
inline constexpr char ScannerCaption[] = "ZELKO";
inline constexpr char RegistryUnreadableText[] = "System 레지스트리 데이터를 읽을 수 없습니다.";
inline constexpr char FolderUnknownText[] = "운영체제가 설치된 폴더의 정보를 읽을 수 없습니다.";
inline constexpr char CountFailedText[] = "오류가 발생 하였습니다. 재 시도해 주세요.";
inline constexpr char ThreadFailedText[] = "시스템 오류가 발생하였습니다. 치료를 다시 시도해 주십시오.";
inline constexpr char WorkerFailedText[] = "오류가 발생 하였습니다. 재 시도해 주십시오.";
inline constexpr char CureWarningText[] = "검출된 악성코드를 치료하기 전에 모든 프로그램을 종료 합니다.\r\n"
                                          "작업을 진행하기 전에 실행중인 모든 작업을  마무리 해 주세요.\r\n";
// The cure summary, around the number of items cured (CureSummaryText).
inline constexpr char CureSummaryStart[] = "컴퓨터에 치명적인 [";
inline constexpr char CureSummaryEnd[] = "]개의 SPYWARE,ADWARE,바이러스가 치료 되었습니다.";
// The scan summary, around the number of items found (ScanSummaryText).
inline constexpr char ScanSummaryEnd[] = "]개의 SPYWARE,ADWARE,바이러스가 검사 되었습니다.";

// The scan dialog: its list's column titles and what its commands answer.
inline constexpr char ScanColumnName[] = "악성코드 이름";
inline constexpr char ScanColumnType[] = "악성코드 종류";
inline constexpr char ScanColumnGrade[] = "악성코드 등급";
inline constexpr char ScanColumnResult[] = "처리 결과";
inline constexpr char ScanCuredCell[] = "성공";
inline constexpr char ScanFirstText[] = "먼저 검사를 해야 합니다.";
inline constexpr char ScanNothingFoundText[] = "발견된 애드웨어가 없습니다.";
inline constexpr char ScanNoneSelectedText[] = "선택된 애드웨어가 없습니다.";
inline constexpr char ScanBusyCloseText[] = "검사나 치료중에는 종료할수 없습니다.";
// A cure asked for while the scan worker has not ended yet (after Stop it finishes its
// row; at the summary it waits for the box).
inline constexpr char ScanStillFinishingText[] = "검사를 마무리하는 중입니다. 잠시후에 다시 시도해 주십시오.";
