# Sourced by the scanner's scripts: an installation of the script's own, copied from the
# shipped one the build seals from data/ (never the demo installation, which is the user's).
#   make_own_install TREE NAME WINE_RUN   (sets install, conf, install_win)
make_own_install() {
  install="$1/tests/scanner/$2"
  rm -rf "$install"
  cp -r "$1/shipped" "$install"
  conf="$install/db/conf.xdb"
  install_win=$("$3" --tree "$1" winepath -w "$install" 2>/dev/null)
  [ -n "$install_win" ] || { echo "$2: winepath could not name $install" >&2; return 1; }
}
