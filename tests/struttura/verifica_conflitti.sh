#!/bin/bash
# Fails when a file of the project still holds the markers of an unresolved
# merge: such a file builds (a README, a template, a comment) and ships broken.
# Usage: verifica_conflitti.sh <project root>
radice="${1:?project root}"
cd "$radice" || exit 2
trovati=$(grep -rnE --binary-files=without-match '^(<<<<<<<|>>>>>>>)( |$)' \
    README.md CMakeLists.txt src tests templates scripts cmake data .ci 2>/dev/null \
    | grep -v '^tests/struttura/verifica_conflitti.sh:')
if [ -n "$trovati" ]; then
    echo "Segni di un'unione non risolta:"
    echo "$trovati"
    exit 1
fi
echo "Nessun segno di unione non risolta."
