# Sourced by the demo scripts: keeps the demo installation's "conf.xdb" and quarantine as
# they were before the script's cures, and puts them back.
#   save_demo_state TREE      (sets conf, quarantine)
#   restore_demo_state
save_demo_state() {
  conf="$1/install/db/conf.xdb"
  saved_conf=$(mktemp "$1/conf-saved.XXXXXX")
  cp "$conf" "$saved_conf"
  quarantine="$1/install/SystemBackup/Quarantine"
  saved_quarantine=$(mktemp -d "$1/quarantine-saved.XXXXXX")
  had_quarantine=0
  if [ -d "$quarantine" ]; then cp -a "$quarantine/." "$saved_quarantine/"; had_quarantine=1; fi
}

restore_demo_state() {
  cp "$saved_conf" "$conf"; rm -f "$saved_conf"
  rm -rf "$quarantine"
  if [ "$had_quarantine" = 1 ]; then mkdir -p "$quarantine"; cp -a "$saved_quarantine/." "$quarantine/"; fi
  rm -rf "$saved_quarantine"
}
