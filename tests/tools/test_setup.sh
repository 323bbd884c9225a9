#!/usr/bin/env bash
# tools/setup against a fake package database: what it takes for installed and what each mode
# installs. Usage: test_setup.sh <path of tools/setup>
set -euo pipefail
setup=${1:?path of tools/setup}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fakes=$work/bin
mkdir -p "$fakes"

# dpkg-query answers from $work/states ("package state" lines), in the format asked for
# (-f='${Status}' or -f='${db:Status-Status}'); an unknown package is missing.
cat >"$fakes/dpkg-query" <<'FAKE'
#!/usr/bin/env bash
state=$(awk -v p="${@: -1}" '$1 == p { print $2 }' "$QX_FAKE_STATES")
[[ -n "$state" ]] || exit 1
format=${2#-f=}
format=${format//'${Status}'/"install ok $state"}
printf '%s' "${format//'${db:Status-Status}'/$state}"
FAKE
cat >"$fakes/apt-get" <<'FAKE'
#!/usr/bin/env bash
echo "$*" >>"$QX_FAKE_LOG"
FAKE
printf '#!/usr/bin/env bash\necho de_DE.utf8\n' >"$fakes/locale"
printf '#!/usr/bin/env bash\necho localedef >>"$QX_FAKE_LOG"\n' >"$fakes/localedef"
printf '#!/usr/bin/env bash\n"$@"\n' >"$fakes/sudo"
chmod +x "$fakes"/*
export QX_FAKE_STATES=$work/states QX_FAKE_LOG=$work/log PATH=$fakes:$PATH

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
# Every package the mode names, each in the given state.
all_in_state() {
  local state=$1
  : >"$QX_FAKE_STATES"
  for p in $(sed -n '/^[a-z_]*packages=(/,/^)/p' "$setup" | grep -v '=\|)'); do
    echo "$p $state" >>"$QX_FAKE_STATES"
  done
}
installs() {
  : >"$QX_FAKE_LOG"
  "$setup" "$@" >/dev/null
  grep '^install' "$QX_FAKE_LOG" || true
}

# Configured packages, also those whose triggers wait, are never installed again.
for state in installed triggers-pending triggers-awaited; do
  all_in_state "$state"
  [[ -z "$(installs)" ]] || fail "a package in state $state was installed again"
done
# Half-done and removed packages are.
for state in unpacked half-configured half-installed config-files; do
  all_in_state "$state"
  [[ "$(installs)" == *" cmake"* ]] || fail "a package in state $state was taken for installed"
done

# Running needs no test tools; everything else needs them too.
: >"$QX_FAKE_STATES"
run=$(installs run)
[[ "$run" == *" xdg-utils"* && "$run" == *" libxrandr-dev"* ]] || fail "run lacks what running needs: $run"
for tool in googletest libgtest-dev libbenchmark-dev xvfb clang-14 srecord; do
  [[ "$run" != *" $tool"* ]] || fail "run installs the test tool $tool"
done
everything=$(installs)
[[ "$everything" == *" googletest"* && "$everything" == *" xdg-utils"* ]] || fail "all lacks packages: $everything"

exit $((failures > 0))
