# Sourced by the scanner's scripts: their arguments and helpers, and an installation of
# the script's own, copied from the shipped one the build seals from data/ (never the
# demo installation, which is the user's).

# The arguments every script takes, and what it says when it fails.
#   script_args NAME TREE WINE_RUN   (sets script, tree, wine_run)
script_args() { script=$1 tree=$2 wine_run=$3; }
run() { "$wine_run" --tree "$tree" "$@"; }
fail() { echo "$script: $*" >&2; exit 1; }
# kwzcli of the tree on the script's own installation.
cli() { run "$tree/tools/kwzcli.exe" --program-dir "$install_win" "$@"; }

# Where the acceptance scripts plant the traces of one shipped signature.
run_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Run'
bho_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Explorer\Browser Helper Objects\{00A6FAF1-072E-44cf-8957-5838F569A31D}'
value='MyWebSearch Email Plugin'

#   make_own_install TREE NAME WINE_RUN   (sets install, conf, install_win)
make_own_install() {
  install="$1/tests/scanner/$2"
  rm -rf "$install"
  cp -r "$1/shipped" "$install"
  conf="$install/db/conf.xdb"
  install_win=$("$3" --tree "$1" winepath -w "$install" 2>/dev/null)
  [ -n "$install_win" ] || { echo "$2: winepath could not name $install" >&2; return 1; }
}
