#!/bin/bash
# Runs a Windows test program under the test run's Wine session with a Korean
# locale: Wine takes the UI language and the ANSI code page from LC_ALL (the
# Linux locale itself need not be generated).
export LC_ALL=ko_KR.UTF-8 LANG=ko_KR.UTF-8
exec "$(dirname "$0")/../harness/wine-run.sh" "$@"
