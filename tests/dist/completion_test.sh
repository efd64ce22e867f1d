#!/usr/bin/env bash
# completion_test.sh PROGRAM COMPLETION: the bash completion's answers for a table of command
# lines, with the built program answering its questions about a data folder made here.
set -u
program=$1
[[ $program == */* ]] && program=$(realpath "$program")  # the test runs in its folder
source "$2"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
mkdir "$folder/sub"
touch "$folder/ANN" "$folder/ANN.LOG" "$folder/BOB" "$folder/BOB.LOG" "$folder/LUNCH.MNU" \
    "$folder/SUPPER.MNU"
# A file name that is a command in the shell's syntax: listed by the program, never run here.
touch "$folder/\$(:>x).MNU" "$folder/\$(:>x)" "$folder/\$(:>x).LOG"
cd "$folder" || exit 1
failures=0

# check "EXPECTED" WORD...: completes the last word of the command line.
check()
{
    local expected=$1
    shift
    COMP_WORDS=("$@") COMP_CWORD=$(($# - 1)) COMPREPLY=()
    _foodledger
    local got="${COMPREPLY[*]}"
    if [[ $got != "$expected" ]]; then
        echo "FAIL: '${*:2}': expected '$expected', got '$got'"
        failures=$((failures + 1))
    fi
}

# check_names "EXPECTED" KIND WORD: what _foodledger_names offers in the folder for WORD.
check_names()
{
    local _foodledger_program=$program _foodledger_data=(--data "$folder") cur=$3
    COMPREPLY=()
    _foodledger_names "$2"
    if [[ "${COMPREPLY[*]}" != "$1" ]]; then
        echo "FAIL: names $2 '$3': expected '$1', got '${COMPREPLY[*]}'"
        failures=$((failures + 1))
    fi
}

check "info find show meal export import chart help" "$program" ""
check "info import" "$program" "i"
check "--help --version --data" "$program" "--"
check "--data" "$program" "--d"
check "--json" "$program" info "--j"
check "--data" "$program" info "--d"
check "--limit" "$program" find milk "--l"
check "--portions" "$program" show banana "--p"
check "--save" "$program" meal "--s"
check "LUNCH SUPPER" "$program" --data "$folder" meal "1 cup milk" --save ""
check "info find show meal export import chart help" "$program" help ""
check "info find show meal export import chart help" "$program" --data "$folder" ""
check "$folder/sub" "$program" --data "$folder/s"
check "" "$program" info ""
check "log menu foods" "$program" export ""
check "foods" "$program" export "f"
check "ANN BOB" "$program" --data "$folder" export log ""
check "ANN" "$program" --data "$folder" export --json log "A"
check "LUNCH.MNU SUPPER.MNU" "$program" --data "$folder" export menu ""
check "" "$program" --data "$folder" export foods ""
check "--output --own" "$program" export foods "--o"
check "foods" "$program" import ""
check "$folder/sub" "$program" import foods "$folder/s"
check "--dry-run --data" "$program" import foods "--d"
check "BOB" "$program" --data "$folder" chart "B"
check "" "$program" --data "$folder" chart ANN ""
check "--svg" "$program" chart ANN "--s"
check_names "ANN BOB" dieters ""
check_names "BOB" dieters "B"
check_names "LUNCH.MNU SUPPER.MNU" menus ""
check_names "SUPPER.MNU" menus "S"

if [[ -e $folder/x ]]; then
    echo "FAIL: a file name was run as a command"
    failures=$((failures + 1))
fi

((failures == 0)) && echo "all completions as expected"
exit $((failures > 0))
