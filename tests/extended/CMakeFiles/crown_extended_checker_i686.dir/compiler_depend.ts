# CMAKE generated file: DO NOT EDIT!
# Timestamp file for custom commands dependencies management for crown_extended_checker_i686.
