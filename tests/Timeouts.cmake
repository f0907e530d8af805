# Time-outs of the Windows tests in seconds, about three times what each took on a
# 2-core machine under `kwz test` (two lanes), so that a hang fails in minutes. A test
# not named here gets 600 s.
