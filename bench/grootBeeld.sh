#!/usr/bin/env bash
# An image with a lot of debug information, for timing the symbol reader
# against gdb: OUT.elf of about MB megabytes of DWARF, from generated C
# files of many structs and globals. Usage: grootBeeld.sh OUT.elf MB
set -euo pipefail
UIT=$1
MB=$2
MAP=$(mktemp -d /tmp/wendlow-grootXXXXXX)
trap 'rm -rf "$MAP"' EXIT
# About 1 MB of debug information per file of 2,000 structs.
BESTANDEN=$MB
for f in $(seq 1 "$BESTANDEN"); do
  awk -v f="$f" 'BEGIN {
    print "#include <stdint.h>"
    for (i = 0; i < 2000; i++) {
      printf "struct s%d_%d {", f, i
      for (m = 0; m < 24; m++) {
        k = (i + m) % 5
        if (k == 0) printf " int32_t lid%d;", m
        else if (k == 1) printf " float lid%d;", m
        else if (k == 2) printf " uint8_t lid%d[%d];", m, 2 + m
        else if (k == 3) printf " struct { uint16_t x, y; } lid%d;", m
        else printf " uint64_t lid%d : %d;", m, 1 + m % 40
      }
      printf " };\n__attribute__((used)) struct s%d_%d g%d_%d;\n", f, i, f, i
    }
  }' >"$MAP/deel$f.c"
done
printf '__attribute__((section(".isr_vector"), used)) const void* const v[2] = {0, 0};\nvoid Reset_Handler(void) { for (;;) ; }\n' >"$MAP/hoofd.c"
cat >"$MAP/link.ld" <<'LD'
MEMORY { FLASH (rx) : ORIGIN = 0x08000000, LENGTH = 512K  RAM (rwx) : ORIGIN = 0x20000000, LENGTH = 1024M }
ENTRY(Reset_Handler)
SECTIONS { .isr_vector : { KEEP(*(.isr_vector)) } > FLASH  .text : { *(.text*) } > FLASH
           .bss (NOLOAD) : { *(.bss*) *(COMMON) } > RAM }
LD
for c in "$MAP"/*.c; do
  arm-none-eabi-gcc -mcpu=cortex-m3 -mthumb -O0 -g -c -o "${c%.c}.o" "$c" &
  while [ "$(jobs -r | wc -l)" -ge "$(nproc)" ]; do sleep 0.2; done
done
wait
arm-none-eabi-gcc -mcpu=cortex-m3 -mthumb -nostdlib -T "$MAP/link.ld" -o "$UIT" "$MAP"/*.o
