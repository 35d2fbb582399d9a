/*
 * Prints measured driving figures for four vehicle templates and checks none of them itself; the
 * only check that can fail on the way is the one inside spawn. Each vehicle is settled, taken to
 * top speed, braked, stopped with overridden brake settings, coasted and left at rest. The phases
 * share one controller and one body, so each starts from the speed and place the last one left,
 * and their order matters.
 */
#include <cstdio>
#include "vehicle_fixture.h"
namespace vehicles_test {
namespace {
TEST_F(VehicleTest, Probe) {
  for (const char* name : {"CamperVan", "Car", "Bus", "Truck"}) {
    eng::Engine& en = e;
    (void)en;
    ground();
    eng::SceneObject* v = spawn(name, Vec3(0, 0.2f, 0));
    step(100);
    v->getComponent<eng::VehicleDriveStatus>()->vehicleStatus = eng::VehicleStatus::Player;
    auto& c = controllerOf(v);
    std::printf("%s rest y %.3f wheels %d\n", name, v->transform().position().y,
                c.wheelsOnGround());
    // A printed time equal to the limit, here 60 s, means the speed was never reached.
    float t50 = driveUntil(v, throttle(), 60, [&] { return c.speed >= 50; });
    // driveUntil counts from zero on each call, so this is the time after 50 km/h, not from
    // standstill.
    float t100 =
        driveUntil(v, throttle(), 90, [&] { return c.speed >= c.drivetrain.maxSpeed - 3; });
    float top = 0;
    // The condition never holds, so this runs the full 20 s and serves only to sample the peak on
    // each step.
    driveUntil(v, throttle(), 20, [&] {
      top = std::max(top, c.speed);
      return false;
    });
    std::printf("  0-50 %.2f s, to near top +%.2f s, top %.1f km/h gear %d rpm %.0f\n", t50, t100,
                top, c.currentGear, c.motorRPM);
    float z0 = v->transform().position().z;
    eng::DriverInput br;
    br.footBrake = 1;
    float tb = driveUntil(v, br, 30, [&] { return c.speed < 1; });
    std::printf("  brake from top %.1f m in %.2f s\n", v->transform().position().z - z0, tb);
    driveUntil(v, throttle(), 30, [&] { return c.speed >= 50; });
    // c is the live controller, so both values are put back below; otherwise the coast would run
    // with the override.
    float save1 = c.brakePower, save2 = c.stiffness;
    c.brakePower = 99999;
    c.stiffness = 20;
    z0 = v->transform().position().z;
    eng::DriverInput hb;
    hb.handbrake = true;
    float pitch = 0;
    tb = driveUntil(v, hb, 30, [&] {
      // The y of the unit forward vector is the sine of the pitch: 0.1 is about 5.7 degrees, nose
      // up or down alike.
      pitch = std::max(pitch, std::abs(v->transform().forward().y));
      return c.speed < 3;
    });
    std::printf("  override stop from 50: %.2f m in %.2f s, max pitch %.3f\n",
                v->transform().position().z - z0, tb, pitch);
    c.brakePower = save1;
    c.stiffness = save2;
    driveUntil(v, throttle(), 30, [&] { return c.speed >= 30; });
    z0 = v->transform().position().z;
    tb = driveUntil(v, eng::DriverInput{}, 90, [&] { return std::abs(c.forwardSpeed()) < 0.05f; });
    std::printf("  coast from 30: %.1f m in %.1f s, speed %.4f fwd %.4f y %.4f\n",
                v->transform().position().z - z0, tb, c.speed, c.forwardSpeed(),
                v->transform().position().y);
    float miny = 1e9, maxy = -1e9;
    for (int i = 0; i < 100; ++i) {
      step();
      miny = std::min(miny, v->transform().position().y);
      maxy = std::max(maxy, v->transform().position().y);
    }
    std::printf("  at rest y range %.5f..%.5f speed %.4f sleeping %d\n", miny, maxy, c.speed,
                static_cast<int>(bodyOf(v).isSleeping()));
    e.destroy(v);
    step();
  }
}
}  // namespace
}  // namespace vehicles_test
