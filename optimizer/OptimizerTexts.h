#pragma once

#include "platform/SystemErrorText.h"

// Every text the optimizer shows: message boxes, the progress dialog's step texts and the
// log box's lines (a log line of an item starts with " - ").
inline constexpr char OptimizerCaption[] = "ZELKO 시스템 최적화";

// MessageBox texts.
inline constexpr char RestoreNoBackupText[] = "시스템 최적화 백업 정보가 존재하지 않습니다.";
inline constexpr char RestoreRegistryFailedText[] = "시스템 최적화 복구시 백업한 레지스트리 복구에 실패하였습니다.";
inline constexpr char RestoreStoppedText[] = "시스템 복구가 중지되었습니다.";
inline constexpr char RestoreDoneText[] = "시스템 복구가 완료되었습니다. 시스템을 다시 시작하시면 적용됩니다.";
// The completion box when the restored state still differs from the backup.
inline constexpr char RestoreCheckStart[] = "시스템 복구가 끝났지만 백업과 다른 항목이 ";
inline constexpr char RestoreCheckEnd[] = "개 남아 있습니다.";
inline constexpr char RestoreCheckMoreStart[] = "... 외 ";
inline constexpr char RestoreCheckMoreEnd[] = "개";
inline constexpr char RestoreCheckReportStart[] = "전체 목록은 다음 파일에 있습니다: ";
inline constexpr char RestoreCheckNoReport[] = "전체 목록 파일을 쓰지 못하였습니다.";
inline constexpr char RestoreCheckRestart[] = "시스템을 다시 시작하시면 적용됩니다.";

// The words of the difference records.
inline constexpr char CheckAbsentWord[] = "(없음)";
inline constexpr char CheckKeyWord[] = "(키)";
inline constexpr char CheckStartTypeWord[] = "시작 유형";
inline constexpr char CheckReportHeading[] = "키\t값\t백업\t현재";
inline constexpr char CheckUnreadableWord[] = "(읽을 수 없는 백업)";
inline constexpr char CheckImportedWord[] = "(가져오기 완료)";
inline constexpr char CheckImportExitStart[] = "regedit 종료 코드 ";
inline constexpr char CheckImportMissingStart[] = "가져오지 못한 항목 ";
inline constexpr char CheckImportMissingEnd[] = "개";
inline constexpr char CheckNotComparedWord[] = "(비교하지 못함)";

// Step texts of the progress dialog.
inline constexpr char BackupBusyStep[] = "시스템 환경 백업을 진행하고 있습니다. 최대 2 ~ 5분정도 소요됩니다.";
inline constexpr char BackupDoneStep[] = "시스템 환경 백업을 완료하였습니다.";
inline constexpr char RegistryBusyStep[] = "레지스트리 최적화를 진행하고 있습니다.";
inline constexpr char RegistryDoneStep[] = "레지스트리 최적화를 완료하였습니다.";
inline constexpr char ServicesBusyStep[] = "시스템 OS 커널 최적화를 진행하고 있습니다.";
inline constexpr char ServicesDoneStep[] = "시스템 OS 커널 최적화를 완료하였습니다.";
inline constexpr char CleanupsBusyStep[] = "추가 시스템 최적화를 시작합니다.";
inline constexpr char CleanupsDoneStep[] = "추가 시스템 최적화를 완료하였습니다.";

// Log lines.
inline constexpr char RunStoppedLog[] = "[시스템 최적화]시스템 최적화가 중지되었습니다.";
inline constexpr char BackupRegistryDoneLog[] = "[시스템 백업] 레지스트리 백업을 완료하였습니다.";
inline constexpr char BackupServicesDoneLog[] = "[시스템 백업] 서비스 설정의 백업을 완료하였습니다.";
inline constexpr char BackupRegistryFailedLog[] = " - 레지스트리 정보 백업에 실패하였습니다.";
inline constexpr char BackupServicesFailedLog[] = " - 서비스 정보 백업에 실패하였습니다.";
inline constexpr char BackupLeftOutLogStart[] = " - 이름에 줄바꿈이 있어 백업할 수 없는 레지스트리 키와 값 ";
inline constexpr char BackupLeftOutLogEnd[] = "개는 백업에서 빠졌습니다.";
inline constexpr char RegistryStartLog[] = "[레지스트리 최적화] 레지스트리 최적화 작업을 시작합니다.";
inline constexpr char RegistryDoneLog[] = "[레지스트리 최적화] 레지스트리 최적화 작업을 완료하였습니다.";
inline constexpr char ServicesStartLog[] = "[서비스 최적화] 서비스 최적화 작업을 시작합니다.";
inline constexpr char ServicesDoneLog[] = "[서비스 최적화] 서비스 최적화 작업을 완료하였습니다.";
inline constexpr char CleanupsStartLog[] = "[시스템 최적화] 추가 시스템 최적화를 실행합니다.";
inline constexpr char CleanupsDoneLog[] = "[시스템 최적화] 추가 시스템 최적화를 완료하였습니다.";
inline constexpr char RunListClearedLog[] = " - 프로그램 실행 목록을 삭제하였습니다.";
inline constexpr char UrlHistoryClearedLog[] = " - IE 임시 인터넷 폴더 URL 히스토리를 삭제하였습니다.";
inline constexpr char UrlHistoryFailedLog[] = " - 에러!!! IE 임시 인터넷 폴더 URL 히스토리 삭제 실패";
inline constexpr char TypedUrlsClearedLog[] = " - IE 열어본 웹페이지 목록을 삭제하였습니다.";
inline constexpr char RecentDocumentsClearedLog[] = " - 내 최근 문서의 목록을 삭제하였습니다.";
inline constexpr char TempFolderUnknownLog[] = " - 에러!!! 시스템 임시 디렉토리 판단 실패";
inline constexpr char TempFolderOpenFailedLog[] = " - 에러!!! 시스템 임시 디렉토리 열기 실패";
inline constexpr char TempFolderEmptiedLog[] = " - 윈도우 임시 디렉토리를 비웠습니다.";
inline constexpr char RecycleBinEmptiedLog[] = " - 모든 드라이브의 휴지통을 비웠습니다.";
inline constexpr char RecycleBinFailedLog[] = " - 에러!!! 모든 드라이브의 휴지통 비우기를 실패하였습니다.";
inline constexpr char StartupCleanedLog[] = " - 시작프로그램 목록을 정리하였습니다.";
inline constexpr char StartupKeptLogStart[] = " - 백업에서 되살릴 수 없는 시작프로그램 ";
inline constexpr char StartupKeptLogEnd[] = "개는 그대로 두었습니다.";

// The optimization page and its dialogs.
inline constexpr char RestoreCaption[] = "ZELKO 시스템 최적화 복구";
inline constexpr char ServerRefusedText[] = "윈도우 서버 제품군에는 시스템 최적화를 사용할 수 없습니다.";
inline constexpr char IisRefusedText[] = "IIS 웹서버를 사용할 경우 시스템 최적화를 할 수 없습니다.";
inline constexpr char RestoreQuestionText[] =
    "시스템을 최적화 이전의 상태로 복구하시겠습니까?\r\n\r\n복구완료 후 시스템을 다시 시작하시면 적용됩니다.";
inline constexpr char RunStoppedText[] = "시스템 최적화가 중지되었습니다.";
inline constexpr char RunDoneText[] = "시스템 최적화가 완료되었습니다.";
inline constexpr char RunBusyCloseText[] = "시스템 최적화 진행중에는 종료 할 수 없습니다.";
inline constexpr char RestoreBusyCloseText[] = "시스템 최적화 초기화 복구중에는 종료 할 수 없습니다.";
inline constexpr char RestoreLabelText[] = "최적화 이전의 상태로 완전 복구 됩니다. 최대 2 ~ 5분정도 소요됩니다.";

// The page's item list: column titles and the rows (item, description), in row order.
inline constexpr char ItemColumnTitle[] = "최적화 항목";
inline constexpr char DescriptionColumnTitle[] = "최적화 설명";
struct OptimizeItemRow
{
    const char* item;
    const char* description;
    bool checkedAtStart;
};
inline constexpr OptimizeItemRow OptimizeItemRows[] = {
    {" 레지스트리 정리", " 레지스트리의 잘못된 정보를 삭제합니다.", true},
    {" 웹 브라우저 쿠키 삭제", " 악성쿠키 파일을 찾아서 삭제합니다", false},
    {" URL 히스토리 및 사이트 방문로그 삭제", " 방문한 웹페이지 목록을 삭제합니다.", true},
    {" 프로그램 실행목록 삭제", " 프로그램 실행목록 리스트를 삭제합니다.", true},
    {" 최근 열어본 문서목록(내 최근문서) 삭제", " 내 최근문서 목록 리스트를 삭제합니다.", true},
    {" 열어본 윈도우 미디어 플레이어 재생목록 삭제", " 미디어 플레이어 재생목록 리스트를 삭제합니다.", true},
    {" 윈도우 시스템 임시(Temp) 폴더 비우기", " 임시 Temp 폴더의 쓰레기 파일을 삭제합니다.", false},
    {" 휴지통 비우기", " 휴지통에 들어있는 지운 파일을 삭제합니다.", true},
};
