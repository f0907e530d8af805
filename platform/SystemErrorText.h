#pragma once

// The program's system error, shown by the engines and by the window layer alike.
inline constexpr char SystemErrorText[] = "시스템 오류가 발생하였습니다. 잠시후에 다시 시도해 주십시오.";
