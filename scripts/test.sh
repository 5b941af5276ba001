#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: once in a
# normal build (warnings are errors) and once under AddressSanitizer and
# UndefinedBehaviorSanitizer; then checks the formatting and the shell
# scripts, builds and checks the Debian packages, builds the program for
# Windows and runs it under Wine, checks that the Windows downloads, the web
# site and the Debian packages rebuild bit for bit, and fuzzes the input
# rules and the composition. Ends with one line that counts what passed,
# failed and was skipped; any failure makes the exit status 1.
#
# Nothing here changes the machine beyond the Debian packages that
# scripts/install-deps.sh installs when they are missing: builds stay in the
# checkout, caches in ~/.cache/vostrimel.
#
# To add a step: a run_ctest line for a CMake preset with tests, or a run_check
# line for a command that exits 0 (passed), 77 (skipped) or anything else
# (failed), each with a comment saying what it proves.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build run test
# What the tests start keeps nothing in the home folder but ~/.cache/vostrimel:
# npm its downloads and logs there, Mesa no shader cache, and programs that
# fall back to ~/.cache without a session's runtime folder (dconf) get one.
export npm_config_cache=${XDG_CACHE_HOME:-$HOME/.cache}/vostrimel/npm MESA_SHADER_CACHE_DISABLE=true
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
    trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi
jobs=$(nproc)
passed=0
failed=0
skipped=0
failures=()

# One attribute of the <testsuite> element of ctest's JUnit report.
junit_count() {
    sed -nE "s/^[[:space:]]*$1=\"([0-9]+)\".*/\\1/p" "$2" | head -n 1
}

# Builds a CMake preset, runs its tests and adds them to the counts, read from
# the JUnit report that the test preset writes into its build folder ($2).
run_ctest() {
    local preset=$1 report=$2/ctest-junit.xml status=0
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
    rm -f "$report"
    ctest --preset "$preset" -j "$jobs" || status=$?
    if [ ! -s "$report" ]; then
        failed=$((failed + 1))
        failures+=("ctest --preset $preset (no report)")
        return
    fi
    local tests failures_ skips disabled
    tests=$(junit_count tests "$report")
    failures_=$(junit_count failures "$report")
    skips=$(junit_count skipped "$report")
    disabled=$(junit_count disabled "$report")
    passed=$((passed + tests - failures_ - skips - disabled))
    failed=$((failed + failures_))
    skipped=$((skipped + skips + disabled))
    if [ "$status" -ne 0 ] || [ "$failures_" -ne 0 ]; then
        failures+=("ctest --preset $preset")
    fi
}

# Runs one checking command and counts it as one test; status 77 means skipped.
run_check() {
    local status=0
    "$@" || status=$?
    case $status in
    0) passed=$((passed + 1)) ;;
    77) skipped=$((skipped + 1)) ;;
    *)
        failed=$((failed + 1))
        failures+=("$*")
        echo "FAILED: $*" >&2
        ;;
    esac
}

# The code follows the repository's .clang-format.
check_format() {
    git ls-files -z '*.cpp' '*.hpp' | xargs -0 clang-format --dry-run --Werror
}

# Every shell script of the repository (by name or by its #! line) has no
# findings from shellcheck.
check_shell() {
    local scripts=() file
    while IFS= read -r file; do
        case $file in
        *.sh) scripts+=("$file") ;;
        *) if head -n 1 "$file" | grep -qE '^#!.*[/ ](ba)?sh$'; then scripts+=("$file"); fi ;;
        esac
    done < <(git ls-files)
    shellcheck --external-sources "${scripts[@]}" || return 1
    echo "shellcheck: ${#scripts[@]} scripts, no findings"
}

run_ctest default build
run_ctest sanitizers build-sanitize
run_check check_format
run_check check_shell

# A user without root and without sudo is told in one line what to run as root.
run_check tests/install_deps_test.sh

# The README's install lines install every program of the Debian packages.
run_check tests/readme_install_test.sh

# The README is short, its links and those of docs/ reach their pages, and no
# file names a web address that no one owns for the project.
run_check tests/docs_test.sh

# The Debian packages: built, lintian, piuparts, and their own tests
# (autopkgtest) in a throwaway Debian.
run_check scripts/package-test.sh

# The program for Windows: built against Qt for Windows, packed, run under Wine.
run_check scripts/windows-test.sh

# The web page in Debian's Chromium and Firefox ESR: the window's layout and
# behaviour, offline use, and the same attacks as the native library.
run_check scripts/web-test.sh

# The npm package: reproducible, small, and the same seeded attacks as
# vostrimel-attacks in Node.js and both browsers.
run_check scripts/npm-test.sh

# The Windows downloads, the web site and the Debian packages rebuild bit for
# bit: a second build from the same files in another folder, its path with a
# space, with another umask, time zone and locale, gives the same bytes.
run_check scripts/reproducible-test.sh

# Bad input: each fuzz target for a short fixed budget, so a regression fails here.
run_check fuzz/run.sh 20

if [ "$failed" -ne 0 ]; then
    printf 'failed: %s\n' "${failures[@]}" >&2
fi
echo "checks: $passed passed, $failed failed, $skipped skipped"
[ "$failed" -eq 0 ]
