# ctest labels, given by test name when ctest reads the tests, so that
#   ctest -L cups      runs the tests that print on the test CUPS queue,
#   ctest -LE slow     leaves out the slowest ones, and so on.
# Labels: cups (the real print queue), http (a loopback HTTP or cloud
# server), db (real SQLite files), ui (screens driven through their widgets),
# slow (suites whose tests take a quarter of a minute or more).
set(_pelmaro_label_rules
  cups "OnCups|^PrintingPlugin\\."
  http "Cloud|Firestore|Callable|Download|Update|Email|Mail|RemoteSupport|SupportChat|MobileDevice|MobileApp|SyncManager|Installer|RustDesk|BothStores"
  db "Dao|Database|Schema|Sqlite|Transaction|Backup|Seed|InterruptedOpen|TableFixture|ForeignKey|Repositor|Store|Checkout|Closing|Closure|Register|Payroll|Production|Stock|Invoice"
  slow "^(InterruptedOpen|MobileDeviceRequestLayerTest|MobileAppSettingsScreenTest|SetupPrinterStepTest|BackupCardsTest|LoginFlow|LoginSetup|OnboardingTourShell|PendingClosingLogin)\\."
)

# Labels the tests named after `program` (a test program's target name).
function(pelmaro_label_tests program)
  foreach(test IN LISTS ARGN)
    set(labels "")
    if(program STREQUAL "tests_presentation")
      list(APPEND labels ui)
    elseif(program STREQUAL "tests_daos")
      list(APPEND labels db)
    endif()
    # The checked build names a whole suite; the rules read "Suite.".
    set(name "${test}")
    if(NOT name MATCHES "\\.")
      set(name "${name}.")
    endif()
    set(rules ${_pelmaro_label_rules})
    while(rules)
      list(POP_FRONT rules label pattern)
      # list(FIND), not IN_LIST: ctest reads this file under old policies.
      list(FIND labels ${label} known)
      if(name MATCHES "${pattern}" AND known EQUAL -1)
        list(APPEND labels ${label})
      endif()
    endwhile()
    if(labels)
      set_tests_properties("${test}" PROPERTIES LABELS "${labels}")
    endif()
    # The scripted busy hours drive 40 sales through the whole sales screen;
    # beside a full parallel run they can pass the common time-out.
    if(test MATCHES "^BusyCounterTest\\.")
      set_tests_properties("${test}" PROPERTIES TIMEOUT 900)
    endif()
  endforeach()
endfunction()
